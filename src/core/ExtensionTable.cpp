#include "core/ExtensionTable.h"

#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "localservice/KVTSDKImport.h"
#include "sdk/VeltraTable.h"
#include "service/DeviceIdentity.h"
#include "service/ServiceEntries.h"
#include "tracking/DomainAccess.h"
#include "tracking/TrackingIdEntries.h"
#include "win/Guard.h"

void ExportExtensionHFT()
{
    const Hft table = HostHftNewTable(VeltraTableSize);
    if (!table)
        return;
    HostHftPublishTable(VeltraTable.name, VeltraTable.version, table);

    VeltraNewTrackingId.Set(table, Guarded<NewTrackingId>);
    VeltraNewTrackingId2.Set(table, Guarded<NewTrackingId>);
    VeltraGetViewDocIdURL.Set(table, Guarded<GetViewDocIdURL>);
    VeltraGetViewVersionIdURL.Set(table, Guarded<GetViewVersionIdURL>);
    VeltraIsTrackedDocument.Set(table, Guarded<IsTrackedDocument>);
    VeltraSetDocIdFromURL.Set(table, Guarded<SetDocIdFromURL>);
    VeltraSetVersionIdFromURL.Set(table, Guarded<SetVersionIdFromURL>);
    VeltraGetDocIdURL.Set(table, Guarded<GetDocIdURL>);
    VeltraGetVersionIdURL.Set(table, Guarded<GetVersionIdURL>);
    VeltraGetDeviceInfoText.Set(table, Guarded<GetDeviceInfoText>);
    VeltraGetAppId.Set(table, Guarded<GetCurrentAppIdEntry>);
    VeltraRegisterDocEventHandler.Set(table, Guarded<RegisterDocEventHandlerEntry>);
    VeltraGetDocIdPath.Set(table, Guarded<GetDocIdPath>);
    VeltraGetVersionIdPath.Set(table, Guarded<GetVersionIdPath>);
    VeltraInitApiForCurrentDomain.Set(table, Guarded<InitApiForCurrentDomain>);
    VeltraDispatchPluginRequest.Set(table, Guarded<DispatchPluginRequest, -1>);
    VeltraIsBrowserPluginReady.Set(table, Guarded<IsBrowserPluginReady>);
    VeltraGetAppDocPermission.Set(table, Guarded<GetAppDocPermissionEntry>);
    VeltraIsServiceLibraryLoaded.Set(table, Guarded<IsServiceLibraryLoaded>);
    VeltraSetAppDocPermission.Set(table, Guarded<SetAppDocPermissionEntry>);
    VeltraGetRecordEndPoint.Set(table, Guarded<GetRecordEndPointEntry>);
    VeltraGetDocRecordEndPoint.Set(table, Guarded<GetDocRecordEndPointEntry>);
    VeltraGetWebServiceURL.Set(table, Guarded<GetWebServiceURLEntry>);
    VeltraGetDocOwnerID.Set(table, Guarded<GetDocOwnerIDEntry>);
}
