#include "core/ExtensionTable.h"

#include "base/Text.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "localservice/KVTSDKImport.h"
#include "sdk/VeltraTable.h"
#include "service/AccountCallbacks.h"
#include "service/DeviceIdentity.h"
#include "service/ServiceEntries.h"
#include "tracking/DomainAccess.h"
#include "tracking/TrackingIdEntries.h"
#include "ui/DocHomePageView.h"
#include "ui/MessageCenterMgr.h"
#include "ui/UiEventHandler.h"
#include "win/CString.h"
#include "win/Guard.h"

namespace
{
// The clone's path goes to the caller's string; a failed clone leaves it alone. The suffix comes by value, as the
// table's callers pass it.
void ForkDocumentEntry(Document doc, CString* result, int interactive,
                       CString suffix) // NOLINT(performance-unnecessary-value-param)
{
    const std::wstring clonePath = CUserUIEventHandler::OnClickedForkDocument(doc, interactive != 0, suffix.Text());
    if (result && !clonePath.empty())
        *result = clonePath;
}
// As when the user asks the account plug-in for the message center.
void ExportOpenMsgCenterTab(const wchar_t* domain)
{
    const std::wstring server = TextOrEmpty(domain);
    const LoginServerRec notice{server.c_str()};
    OnOpenMessageCenter(&notice);
}
} // namespace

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
    VeltraCloseHomePage.Set(table, Guarded<ExportCloseHomePage>);
    VeltraInitApiForCurrentDomain.Set(table, Guarded<InitApiForCurrentDomain>);
    VeltraShowUserProfileTab.Set(table, Guarded<ShowUserProfileTabEntry>);
    VeltraDispatchPluginRequest.Set(table, Guarded<DispatchPluginRequest, -1>);
    VeltraIsBrowserPluginReady.Set(table, Guarded<IsBrowserPluginReady>);
    VeltraOpenMsgCenterTab.Set(table, Guarded<ExportOpenMsgCenterTab>);
    VeltraGetAppDocPermission.Set(table, Guarded<GetAppDocPermissionEntry>);
    VeltraIsServiceLibraryLoaded.Set(table, Guarded<IsServiceLibraryLoaded>);
    VeltraSetAppDocPermission.Set(table, Guarded<SetAppDocPermissionEntry>);
    VeltraOpenUrlInTab.Set(table, Guarded<ExportOpenUrlInTab>);
    VeltraForkDocument.Set(table, Guarded<ForkDocumentEntry>);
    VeltraGetRecordEndPoint.Set(table, Guarded<GetRecordEndPointEntry>);
    VeltraGetDocRecordEndPoint.Set(table, Guarded<GetDocRecordEndPointEntry>);
    VeltraGetWebServiceURL.Set(table, Guarded<GetWebServiceURLEntry>);
    VeltraGetDocOwnerID.Set(table, Guarded<GetDocOwnerIDEntry>);
}
