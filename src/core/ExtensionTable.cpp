#include "core/ExtensionTable.h"

#include "core/PluginInterface.h"
#include "sdk/VeltraTable.h"
#include "win/Guard.h"

void ExportExtensionHFT()
{
    const Hft table = HostHftNewTable(VeltraTableSize);
    if (!table)
        return;
    HostHftPublishTable(VeltraTable.name, VeltraTable.version, table);

    VeltraRegisterDocEventHandler.Set(table, Guarded<RegisterDocEventHandlerEntry>);
}
