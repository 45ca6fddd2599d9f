#include "localservice/ServiceStart.h"

#include "base/MessageBoxes.h"
#include "base/ThreadController.h"
#include "base/TimingLog.h"
#include "base/TraceLog.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "localservice/CommunicationThread.h"
#include "localservice/DataStorage.h"
#include "localservice/LocalServiceImport.h"
#include "localservice/ServicePluginRecord.h"
#include "localservice/TrackerWnd.h"
#include "localservice/UpdateNoticeSubscription.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostGate.h"
#include "tracking/DomainApiRecordMap.h"
#include "win/CString.h"
#include "win/Module.h"

#include <atomic>
#include <mutex>
#include <tuple>

namespace
{
constexpr int StatusQueries = 10; // after a start, 100 ms apart
constexpr DWORD RetryIntervalMs = 100;
constexpr int ConnectRetriesInstalled = 6;
constexpr int ConnectRetriesLaunched = 51; // the service that we launched needs a while to listen
constexpr int ConnectRetriesReconnect = 301;
constexpr DWORD StartWaitIntervalMs = 10;

constexpr wchar_t ServicePluginPath[] = L"\\plugins\\ServicePlugin\\VeltraService.dll";
constexpr int ServicePluginStartMode = 2;

// The load whose first start job claimed the start, so that it alone starts the service; the later ones of that load
// wait for its outcome. A new load claims it afresh. Only the job worker reads and sets it.
std::atomic<unsigned> g_startClaimedBy = 0;

int GetServiceStatus()
{
    return CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_GetLocalServiceStauts);
}

int ConnectLocalService(ConnectMode mode)
{
    return CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_ConnectLocalService, mode);
}

// Starts a stopped service, and gives the status once it runs, after the last query, or when the host quits.
int StartStoppedService()
{
    CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_StartLocalService);
    for (int query = 1;; ++query)
    {
        const int status = GetServiceStatus();
        if (status == LocalServiceRunning || query == StatusQueries || IsQuitting())
            return status;
        Sleep(RetryIntervalMs);
    }
}

int GetRunningStatus()
{
    const int status = GetServiceStatus();
    return status == LocalServiceStopped ? StartStoppedService() : status;
}

// Gives the last attempt's result, 0 once linked.
int RetryConnect(ConnectMode mode, int result, int retries)
{
    for (int retry = 0; result != 0 && !IsQuitting() && retry < retries; ++retry)
    {
        TraceLogW(L"ConnectLocalService Error! Try again");
        Sleep(RetryIntervalMs);
        result = ConnectLocalService(mode);
    }
    return result;
}

void StartCommunication()
{
    if (g_pDataStorage)
        StartCommunicationThread(*g_pDataStorage);
}

// Keeps the service plug-in for the unload to stop. After that, this job stops the service that it launched itself.
void KeepServicePlugin(std::unique_ptr<ServicePluginRecord> record)
{
    {
        const std::scoped_lock lock(theApp.m_servicePluginMutex);
        if (!theApp.m_servicePluginsStopped && !HostGate::IsLeftOver())
            return theApp.m_servicePluginLibs.push_back(std::move(record));
    }
    if (record->entries.stopService)
        record->entries.stopService();
}

// Launches the service through the service plug-in, which is then kept loaded until unload stops the service.
bool LaunchThroughServicePlugin()
{
    if (IsQuitting())
        return false;
    TraceLogW(L"CheckAppService LoadServiceDLL");
    const std::wstring path = GetExecutableFolder() + ServicePluginPath;
    auto record = std::make_unique<ServicePluginRecord>();
    record->path = path;
    {
        const CScopeTimer timer("ServiceDLL LoadLibrary Begin", "ServiceDLL LoadLibrary End");
        record->module.Reset(LoadLibraryW(path.c_str()));
    }
    const auto plugInMain = FindExport<ServicePluginApi::KLS_PlugInMain>(record->module.Get(), "KLS_PlugInMain");
    if (!plugInMain)
        return false;

    plugInMain(&record->entries);
    {
        const CScopeTimer timer("PIStartService Begin", "PIStartService End");
        if (record->entries.startService)
        {
            TraceLogW(L"run service path : %s", path);
            record->entries.startService(ServicePluginStartMode, 0);
        }
    }
    KeepServicePlugin(std::move(record));
    return true;
}

bool CheckAppService()
{
    TraceLogW(L"CheckAppService Start");
    int status = 0;
    {
        const CScopeTimer timer("Start Local Service Begin", "Start Local Service End");
        status = GetRunningStatus();
    }

    bool linked = false;
    if (status == LocalServiceRunning)
    {
        TraceLogW(L"CheckAppService Running");
        const CScopeTimer timer("ConnectLocalService Begin", "ConnectLocalService End");
        const int result = ConnectLocalService(ConnectMode::Installed);
        TraceLogW(L"CheckAppService ConnectLocalService End");
        linked = RetryConnect(ConnectMode::Installed, result, ConnectRetriesInstalled) == 0;
        StartCommunication();
    }
    else if (LaunchThroughServicePlugin())
    {
        const CScopeTimer timer("ConnectLocalService Begin", "ConnectLocalService End");
        const int result = ConnectLocalService(ConnectMode::LaunchedByPlugin);
        linked = RetryConnect(ConnectMode::LaunchedByPlugin, result, ConnectRetriesLaunched) == 0;
        StartCommunication();
    }
    TraceLogW(L"CheckAppService End");
    return linked;
}

// A later job: the first one has started the service, and the tracker window records its outcome.
bool WaitForFirstStart()
{
    const DomainApiRecordMap& records = DomainApiRecordMap::GetInstance();
    while (!records.HasLocalServiceState(LocalServiceState::Linked))
    {
        if (records.HasLocalServiceState(LocalServiceState::Failed))
        {
            TraceLogA("CKC_JobRunLocalService LocalService Connected Failed.");
            return false;
        }
        if (IsQuitting())
            return false;
        Sleep(StartWaitIntervalMs);
        TraceLogA("CKC_JobRunLocalService LocalService Waiting Connected.");
    }
    return true;
}

// The domain's owned text goes with the message only when the post succeeds.
void PostLocalServiceResult(const std::wstring& domain, bool linked)
{
    auto text = std::make_unique<CString>(domain);
    if (PostTrackerMessage(WM_TRACKER_LOCAL_SERVICE, reinterpret_cast<WPARAM>(text.get()),
                           linked ? 0 : static_cast<LPARAM>(InitResult::Failed)))
        std::ignore = text.release();
}

class CKC_JobRunLocalService : public CKC_ThreadJob
{
public:
    explicit CKC_JobRunLocalService(std::wstring domain) : m_domain(std::move(domain)) {}

    void Run(CKC_Thread&) override
    {
        bool linked = false;
        if (const unsigned load = HostGate::CurrentLoad(); g_startClaimedBy.exchange(load) != load)
        {
            TraceLogA("CKC_JobRunLocalService CheckService");
            linked = CheckAppService();
            TraceLogA("CKC_JobRunLocalService CheckService End");
        }
        else
        {
            linked = WaitForFirstStart();
            if (linked)
                TraceLogA("CKC_JobRunLocalService LocalService Success.");
        }
        PostLocalServiceResult(m_domain, linked);
    }

private:
    const std::wstring m_domain;
};
} // namespace

void StartRunLocalServiceThread(const std::wstring& domain)
{
    if (!theApp.m_pThreadController)
        return;

    DomainApiRecordMap& records = DomainApiRecordMap::GetInstance();
    if (records.HasLocalServiceState(LocalServiceState::Linked))
    {
        TraceLogA("StartRunLocalServiceThread InitLocalService Success.");
        PostLocalServiceResult(domain, true);
        return;
    }

    records.Update(domain, [](DomainApiRecord& record) { record.lsState = LocalServiceState::Starting; });
    theApp.m_pThreadController->AddJob(std::make_unique<CKC_JobRunLocalService>(domain));
    TraceLogA("StartRunLocalServiceThread Run InitLocalService");
}

void OnLocalServiceResult(const std::wstring& domain, bool linked, HWND noticeWindow)
{
    DomainApiRecord record;
    DomainApiRecordMap::GetInstance().Update(domain, [&](DomainApiRecord& stored) {
        stored.lsState = linked ? LocalServiceState::Linked : LocalServiceState::Failed;
        record = stored;
    });

    if (theApp.m_pPluginInterface)
        theApp.m_pPluginInterface->OnInitKvtsdkResult(domain, InitKind::LocalService,
                                                      linked ? InitResult::Succeeded : InitResult::Failed);
    if (!linked)
    {
        TraceLogA("CTrackerWnd::OnConnLocalServiceFunc SubscribeUserid failed = [%s]", domain);
        return;
    }
    SubscribeUserid(domain);
    AddUpdateNotificationDoc();
    SubscribeDocSearchNotice(record.domain, record.usertoken, noticeWindow);
    TraceLogA("CTrackerWnd::OnConnLocalServiceFunc SubscribeUserid = [%s]", domain);
}

void ReconnectLocalService(CDataStorage& state)
{
    if (state.sendErrors < FailedSendsBeforeReconnect)
        return;
    state.sendErrors = 0;
    TraceLogW(L"Restart Service Thread");

    if (GetRunningStatus() != LocalServiceRunning)
    {
        // The thread stays ended: the host is restarted to repair the service.
        const HWND mainFrame = HostAppGetMainFrameWindow();
        HostMessageBoxById(IDS_SERVICE_NOT_RUNNING, MB_OK, mainFrame);
        if (mainFrame)
            PostMessageW(mainFrame, WM_CLOSE, 0, 0);
    }
    else
    {
        CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_DisConnectLocalService);
        int result = ConnectLocalService(ConnectMode::Installed);
        if (result != 0)
            TraceLogW(L"DoReconnectServiceSocketFunc ConnectLocalService Error! Try again");
        for (int retry = 0; result != 0 && !IsQuitting() && retry < ConnectRetriesReconnect; ++retry)
        {
            Sleep(RetryIntervalMs);
            result = ConnectLocalService(ConnectMode::Installed);
        }
        if (result == 0)
            TraceLogW(L"DoReconnectServiceSocketFunc ConnectLocalService Success.");
        // Also without a link: the thread then fails again and asks for the next reconnection.
        StartCommunicationThread(state);
    }
    TraceLogW(L"Restart Service Thread End");
}
