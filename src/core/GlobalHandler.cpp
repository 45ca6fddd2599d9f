#include "core/GlobalHandler.h"

#include "base/ThreadController.h"
#include "base/TimingLog.h"
#include "core/AppEvents.h"
#include "core/MessageFilter.h"
#include "core/PreferencePage.h"
#include "core/ServiceCallbacks.h"
#include "core/VeltraApp.h"
#include "download/DownloadListMgr.h"
#include "localservice/DataStorage.h"
#include "localservice/KVTSDKImport.h"
#include "localservice/LocalServiceImport.h"
#include "service/CollectStrategy.h"
#include "service/MethodManager.h"
#include "tracking/DocEventHandler.h"
#include "tracking/DomainApiRecordMap.h"
#include "ui/UiEventHandler.h"
#include "win/Deadline.h"
#include "win/Guard.h"
#include "win/ModalWindows.h"
#include "win/Screen.h"

#include <tuple>

namespace
{
constexpr int HighDpi = 144;

// How long the unload waits for a running background job, and for a host call that another thread has under way. All
// its waits together, the last drain of the operation queue among them, take no longer than the longest of these.
constexpr DWORD JobEndLimitMs = 5000;
constexpr DWORD HostCallEndLimitMs = 5000;
// How long it waits for the windows of other threads that it ended to go.
constexpr DWORD ModalEndLimitMs = 5000;
constexpr DWORD UnloadWaitLimitMs = 5000;

void CreateSharedObjects()
{
    if (!g_pDataStorage)
        g_pDataStorage.Set(std::make_shared<CDataStorage>());
    CreateKVTSDKImport();
    CreateLocalServiceImport();
    if (!g_pRecordEndPoint)
        g_pRecordEndPoint = std::make_unique<CMethodManager>();
}

void CreateThreadController()
{
    if (!theApp.m_pThreadController)
        theApp.m_pThreadController = std::make_unique<CKC_ThreadController>();
}

void EndThreadController(DWORD limitMs)
{
    // The worker ends first, so that its running job still finds the controller in place. A job that waits on a
    // server that does not answer must not hold up the host's exit: its keep-alive holds our code, the libraries and
    // the communication state, and the controller is left to it, as it must find it when the job returns.
    if (theApp.m_pThreadController && !theApp.m_pThreadController->EndAllThread(limitMs))
        std::ignore = theApp.m_pThreadController.release();
    theApp.m_pThreadController.reset();
}

void DisconnectLocalService()
{
    CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_DisConnectLocalService);
}

void DeleteSharedObjects()
{
    g_pRecordEndPoint.reset();
    g_pDataStorage.Reset();
    DomainApiRecordMap::GetInstance().ReleaseInitPromptTexts();
    g_pKVTSDKImport.Reset();
    g_pLocalServiceImport.Reset();
}
} // namespace

CGlobalHandler& CGlobalHandler::GetInstance()
{
    static CGlobalHandler instance;
    return instance;
}

CGlobalHandler::CGlobalHandler() : m_bHighDpi(GetScreenDpi() >= HighDpi) {}

CGlobalHandler::~CGlobalHandler() = default;

void CGlobalHandler::Init()
{
    ModalWindows::Open();
    // A load that follows an earlier one in this process starts as the first did.
    m_nNotificationImage = 0;
    m_bHasUnreadNotification = false;
    m_bAboutRequested = false;
    m_strLoginType.clear();
    {
        const CScopeTimer timer("CGlobalHandler::Init begin", "CGlobalHandler::Init end");
        Guard("CreateSharedObjects", CreateSharedObjects);
        RunTimedStep("InitRegBrowserValue begin", "InitRegBrowserValue end", InitRegBrowserValue);
        RunTimedStep("InitEvent begin", "InitEvent end", [this] { RegisterCallbacks(); });
        RunTimedStep("SaveDeviceModel begin", "SaveDeviceModel end", SaveDeviceModel);
        RunTimedStep("InitEvent begin", "InitEvent end", [] { theApp.CreateTrackerWnd(); });
        RunTimedStep("GetLocalCollectStrategy begin", "GetLocalCollectStrategy end", GetLocalCollectStrategy);
        RunTimedStep("new CKC_ThreadController begin", "new CKC_ThreadController end", CreateThreadController);
    }
    // The download list's manager comes after the timed step, which does not count its reading of the history.
    Guard("new CDownloadPDFManage", [this] { m_pDownloadListMgr = std::make_unique<CDownloadPDFManage>(); });
}

void CGlobalHandler::UnInit()
{
    // An unload need not follow a will-quit event, and a job that waits for this flag would be waited for without end.
    if (g_pDataStorage)
        g_pDataStorage->quitFlag = true;
    // The host's quit waits for the whole unload: what does not end in time is left to end on its own.
    const Deadline deadline(UnloadWaitLimitMs);

    RunTimedStep("UnInit begin", "UnInit end", [this, &deadline] {
        // Nobody answers a window of ours from here on: the work under each returns, and its host call with it, before
        // the waits below.
        RunTimedStep("ModalWindows::EndAll begin", "ModalWindows::EndAll end",
                     [&] { ModalWindows::EndAll(deadline.Within(ModalEndLimitMs)); });
        // Before anything is freed: the calls that other threads had under way when the gate shut end. Work that goes
        // on past it keeps what it reads through its keep-alive, and asks the host nothing.
        RunTimedStep("HostGate::WaitForCalls begin", "HostGate::WaitForCalls end",
                     [&] { HostGate::WaitForCalls(deadline.Within(HostCallEndLimitMs)); });
        theApp.StopDeferredMessageCenter();

        if (const ServiceRegistration registration = std::exchange(m_hServiceCallbacks, nullptr))
            HostExtUnregisterServiceCallbacks(registration);
        RunTimedStep("m_pThreadController->EndAllThread begin", "m_pThreadController->EndAllThread end",
                     [&] { EndThreadController(deadline.Within(JobEndLimitMs)); });
        RunTimedStep("CDataStorage::CloseDataStorageThread begin", "CDataStorage::CloseDataStorageThread end", [&] {
            if (g_pDataStorage)
                g_pDataStorage->CloseDataStorageThread(deadline.Left());
        });
        RunTimedStep("m_pLocalService->DisConnectLocalService begin", "m_pLocalService->DisConnectLocalService end",
                     DisconnectLocalService);
        RunTimedStep("theApp.CloseTrackerWnd begin", "theApp.CloseTrackerWnd end",
                     [&] { theApp.CloseTrackerWnd(deadline.Left()); });
        RunTimedStep("theApp.CloseTooltipWnd begin", "theApp.CloseTooltipWnd end", [] { theApp.CloseTooltipWnd(); });
    });
    Guard("CDownloadPDFManage::Teardown", [this] {
        if (m_pDownloadListMgr)
            m_pDownloadListMgr->Teardown();
        m_pDownloadListMgr.reset();
    });
    // The host must not call a bar's button once the module is gone.
    Guard("DeleteUpdateNotificationMgrs", [] { theApp.DeleteUpdateNotificationMgrs(); });
    Guard("DestroyNotificationPanel", CUserUIEventHandler::DestroyNotificationPanel);
    Guard("DeleteSharedObjects", DeleteSharedObjects);
}

void CGlobalHandler::RegisterCallbacks()
{
    m_appEventsRec = {
        .willQuit = Guarded<CAppEventHandler::OnAppWillQuit>,
        .commandValuesHeld = Guarded<CAppEventHandler::OnHostMessages>,
        .mainFrameCreated = Guarded<CreateTooltipWnd>,
        .ignoredEvent = IgnoreEvent,
        .canQuit = Guarded<CAppEventHandler::CanQuit>,
        .frameResized = Guarded<CAppEventHandler::OnFrameSize>,
    };
    HostAppRegisterAppEvents(&m_appEventsRec);

    m_msgFilterRec = {.preTranslate = Guarded<PreTranslateHostMessage>};
    HostAppRegisterMessageFilter(&m_msgFilterRec);

    m_docEventsRec = MakeDocEventCallbacks(this);
    HostAppRegisterDocEvents(&m_docEventsRec);

    // The host copies this one.
    const KR_PreferencePageCallbacksRec preferencePage = MakePreferencePageCallbacks(this);
    HostAppAddPreferencePage(&preferencePage);

    m_serviceCallbacksRec = MakeServiceCallbacks(this);
    m_hServiceCallbacks = HostExtRegisterServiceCallbacks(&m_serviceCallbacksRec);
}
