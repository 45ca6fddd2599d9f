#include "service/AccountCallbacks.h"

#include "base/Text.h"
#include "base/ThreadController.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "localservice/CommunicationThread.h"
#include "localservice/DataStorage.h"
#include "localservice/KVTSDKImport.h"
#include "localservice/ServiceStart.h"
#include "localservice/TrackerWnd.h"
#include "localservice/UpdateNoticeSubscription.h"
#include "sdk/AccountTable.h"
#include "sdk/HostApp.h"
#include "service/AppRegistration.h"
#include "service/CloudLogin.h"
#include "service/CollectStrategy.h"
#include "service/VTLServerManager.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainAccess.h"
#include "tracking/DomainApiRecordMap.h"
#include "ui/CommonHtmlTabViewMgr.h"
#include "ui/DocHomePageView.h"
#include "ui/MessageCenterMgr.h"
#include "win/DetachableProc.h"
#include "win/Guard.h"

namespace
{
// Notices that come before the plug-in has initialised are dropped.
bool IsInitialised()
{
    return theApp.LoadStage >= PluginStage::Initialised;
}

// The domain of the server that the notice names, which it may write otherwise, with the scheme's port for one.
std::wstring ServerOf(const LoginServerRec* notice)
{
    const std::wstring server = notice ? TextOrEmpty(notice->server) : std::wstring();
    return FindDomainOfSite(server).value_or(server);
}

DomainApiRecord RecordOf(const std::wstring& domain)
{
    return DomainApiRecordMap::GetInstance().Find(domain).value_or(DomainApiRecord{.domain = domain});
}

HWND TrackerWindow()
{
    return theApp.m_pTrackerWnd ? theApp.m_pTrackerWnd->Handle() : nullptr;
}

void OnSignIn(const LoginServerRec* notice)
{
    if (!IsInitialised())
        return;
    const std::wstring domain = ServerOf(notice);

    // The account plug-in is asked before the lock is taken.
    std::string userId = CCloudLogin::GetUserId(domain);
    std::wstring userText = theApp.m_pCloudLogin->IsPresent() ? CCloudLogin::GetUserText(domain) : L"";
    const Account account = CCloudLogin::GetAccount(domain);
    DomainApiRecordMap::GetInstance().Update(domain, [&](DomainApiRecord& record) {
        record.userid = std::move(userId);
        record.accountText = std::move(userText);
        record.usertoken = WideToMultiByteString(account.token);
        record.useremail = WideToMultiByteString(account.email);
    });
    CVTLServerManager::SetUserToken(domain, account.token);

    if (const DomainApiRecord record = RecordOf(domain); record.lsState == LocalServiceState::Linked)
    {
        SubscribeUserid(domain);
        AddUpdateNotificationDoc();
        SubscribeDocSearchNotice(domain, record.usertoken, TrackerWindow());
    }
    CDocHomePageView::GetInstance().OnUserSignin(domain);
    PostTrackerMessage(WM_TRACKER_START_OWNER_LOOKUPS);
}

void OnSignOut(const LoginServerRec* notice)
{
    if (!IsInitialised())
        return;
    const std::wstring domain = ServerOf(notice);

    if (const DomainApiRecord record = RecordOf(domain); record.lsState == LocalServiceState::Linked)
    {
        UnSubscribeUserid(domain);
        DelUpdateNotificationDoc(domain, record.usertoken);
    }
    DomainApiRecordMap::GetInstance().Update(domain, [](DomainApiRecord& record) {
        record.userid.clear();
        record.usertoken.clear();
        record.useremail.clear();
        record.accountText.clear();
        record.untreatedNotify = 0;
    });
    CVTLServerManager::SetUserToken(domain, L"");

    ResetOpenDocFlags();
    if (g_pDataStorage)
        ClearUserIdWait(*g_pDataStorage);
    // The pages that showed what the user may see go, or show it without the user.
    if (CMessageCenterMgr& messageCenter = CMessageCenterMgr::GetInstance(); messageCenter.IsOpen())
        messageCenter.CloseTab();
    CDocHomePageView::GetInstance().OnUserSignout(domain);
    CCommonHtmlTabViewMgr::GetInstance().CloseAllTabs();
    PostTrackerMessage(WM_TRACKER_START_OWNER_LOOKUPS);
    CGlobalHandler::GetInstance().ShowVeltraNotification(DomainApiRecordMap::GetInstance().TotalUntreatedNotify() > 0);
}

// The text belongs to the service client library, and whoever does not keep it gives it back.
void OnServerChanged(const LoginServerRec* notice, int setUp, char* libraryText)
{
    const std::wstring domain = CVeltraServerManager::GetDomainByHost(ServerOf(notice));
    const bool succeeded = setUp == 1;
    if (const DomainApiRecord record = RecordOf(domain);
        record.initState != InitState::NotInitialised && !record.cAppID.empty())
    {
        ReleaseKVTString(libraryText);
        return;
    }

    char* replaced = nullptr;
    DomainApiRecordMap::GetInstance().Update(domain, [&](DomainApiRecord& record) {
        record.initState = succeeded ? InitState::Initialised : InitState::Failed;
        replaced = std::exchange(record.initPromptText, libraryText);
    });
    if (replaced != libraryText)
        ReleaseKVTString(replaced);

    if (theApp.m_pTrackerWnd)
        StartRunLocalServiceThread(domain);
    if (theApp.m_pPluginInterface)
        theApp.m_pPluginInterface->OnInitKvtsdkResult(domain, InitKind::ServiceLibrary,
                                                      succeeded ? InitResult::Succeeded : InitResult::Failed);
    if (succeeded)
        QueueCollectStrategyJob(domain);
    EnsureAppId(domain, succeeded);
}

void OnRequestAppID(const LoginServerRec* notice)
{
    if (!IsInitialised())
        return;
    const std::wstring domain = ServerOf(notice);
    if (RecordOf(domain).initState == InitState::Initialised && theApp.m_pThreadController && !HostExtIsServiceOff())
        theApp.m_pThreadController->AddJob(std::make_unique<CKC_JobGetAppID>(domain));
}
} // namespace

int OnOpenMessageCenter(const LoginServerRec* notice)
{
    if (!IsBrowserPluginReady(TRUE))
        return 1;
    return CMessageCenterMgr::GetInstance().OpenMsgCenterTab(L"", ServerOf(notice));
}

// The account table can only be given a procedure, never told to forget it, and the account plug-in may call it after
// our unload: at its own sign-out, server change or unload. So it gets stubs that stop calling us at the unload.
void RegisterAccountCallbacks(Hft loginTable)
{
    if (!loginTable)
        return;
    const auto registerStub = [loginTable](const auto& entry, auto procedure) {
        if (const auto stub = Detachable(procedure))
            entry(loginTable, stub);
    };
    registerStub(HostLoginSetNoopCallback, IgnoreEvent);
    registerStub(HostLoginSetSignOutCallback, Guarded<OnSignOut>);
    registerStub(HostLoginSetSignInCallback, Guarded<OnSignIn>);
    registerStub(HostLoginSetOpenMessageCenterCallback, Guarded<OnOpenMessageCenter, 0>);
    registerStub(HostLoginSetServerChangedCallback, Guarded<OnServerChanged>);
    registerStub(HostLoginSetRequestAppIdCallback, Guarded<OnRequestAppID>);
}
