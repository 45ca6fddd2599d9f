#include "core/ExtensionTable.h"

#include "core/PluginInterface.h"
#include "localservice/KVTSDKImport.h"
#include "sdk/VeltraTable.h"
#include "service/DeviceIdentity.h"
#include "service/ServiceEntries.h"
#include "tracking/DomainAccess.h"
#include "win/Guard.h"

void ExportExtensionHFT()
{
    const Hft table = HostHftNewTable(VeltraTableSize);
    if (!table)
        return;
    HostHftPublishTable(VeltraTable.name, VeltraTable.version, table);

    VeltraGetDeviceInfoText.Set(table, Guarded<GetDeviceInfoText>);
    VeltraGetAppId.Set(table, Guarded<GetCurrentAppIdEntry>);
    VeltraRegisterDocEventHandler.Set(table, Guarded<RegisterDocEventHandlerEntry>);
    VeltraGetAppDocPermission.Set(table, Guarded<GetAppDocPermissionEntry>);
    VeltraIsServiceLibraryLoaded.Set(table, Guarded<IsServiceLibraryLoaded>);
    VeltraSetAppDocPermission.Set(table, Guarded<SetAppDocPermissionEntry>);
    VeltraGetWebServiceURL.Set(table, Guarded<GetWebServiceURLEntry>);
    VeltraGetDocOwnerID.Set(table, Guarded<GetDocOwnerIDEntry>);
}
