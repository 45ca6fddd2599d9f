#include "core/PluginEntry.h"

#include "base/HostResources.h"
#include "base/ImportedTable.h"
#include "base/TimingLog.h"
#include "base/TraceLog.h"
#include "core/ExtensionTable.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "download/DownloadListMgr.h"
#include "localservice/ServicePluginRecord.h"
#include "sdk/HostApp.h"
#include "service/AccountCallbacks.h"
#include "service/CloudLogin.h"
#include "tracking/DomainApiRecordMap.h"
#include "ui/RibbonPainter.h"
#include "win/DetachableProc.h"
#include "win/Guard.h"

#include <algorithm>
#include <memory>

namespace
{
template <typename Object>
void MakeOnce(std::unique_ptr<Object>& owner)
{
    if (!owner)
        owner = std::make_unique<Object>();
}

int PIPublishHFT()
{
    MakeOnce(theApp.m_pPluginInterface);
    ExportExtensionHFT();
    theApp.LoadStage = PluginStage::Published;
    return TRUE;
}

void ImportLoginHFT()
{
    if (theApp.m_pCloudLogin)
        return;
    theApp.m_pCloudLogin = std::make_unique<CCloudLogin>();
    RegisterAccountCallbacks(theApp.m_pCloudLogin->Handle());
}

// A missing table is no failure: the features that need it say so when they are used.
int PIImportHFTs()
{
    ImportLoginHFT();
    MakeOnce(theApp.m_pBrowserInterface);
    MakeOnce(theApp.m_pADInterface);
    theApp.LoadStage = PluginStage::Imported;
    return TRUE;
}

int PIInit()
{
    InitTimingLog();
    const CScopeTimer timer("PIInit begin", "PIInit end");
    if (KRAppIsRunEmbedded())
    {
        TraceLogA("Veltra PIInit end 1, KRAppIsRunEmbedded");
        return FALSE;
    }

    StartTraceLog();
    TraceLogA("Veltra Plugin PIInit Begin");
    LoadLanguageResources();
    CGlobalHandler::GetInstance().Init();
    TraceLogA("Veltra Plugin PIInit End");
    theApp.LoadStage = PluginStage::Initialised;
    return TRUE;
}

// A user interface without a ribbon has no painter, also when an earlier one had.
void PIOnUICreate()
{
    CGlobalHandler& handler = CGlobalHandler::GetInstance();
    handler.m_pUIPainter = HostAppHasRibbonUI() ? std::make_shared<CRibbonUIPainter>() : nullptr;
    if (handler.m_pUIPainter)
        handler.m_pUIPainter->Paint();
}

// Every frame's status bar gets the download list's button.
int PIOnFrameCreate(Frame frame)
{
    CDownloadPDFManage* const manager = GetDownloadListMgr();
    return manager ? manager->AddStatusBarItem(frame) : 0;
}

void PIOnFrameDestroy(Frame frame)
{
    if (CDownloadPDFManage* const manager = GetDownloadListMgr())
        manager->OnFrameDestroyed(frame);
}

void UnloadServicePlugins()
{
    std::vector<std::unique_ptr<ServicePluginRecord>> libraries;
    {
        const std::scoped_lock lock(theApp.m_servicePluginMutex);
        libraries = std::move(theApp.m_servicePluginLibs);
        theApp.m_servicePluginsStopped = true;
    }
    for (const std::unique_ptr<ServicePluginRecord>& library : libraries)
    {
        RunTimedStep("PIStopService begin", "PIStopService end", [&] {
            if (library->entries.stopService)
                library->entries.stopService();
        });
        RunTimedStep("UnLoadExtenLibrary FreeLibrary begin", "UnLoadExtenLibrary FreeLibrary end",
                     [&] { library->module.Reset(); });
    }
}

int PIUnload()
{
    // Before anything else: from here on only the unload calls the host.
    HostGate::Shut();
    RunTimedStep("PIUnload begin", "PIUnload end", [] {
        TraceLogA("Veltra Plugin PIUnload Begin");
        // Before anything goes: what other plug-ins may still call does nothing from here on.
        DetachStubs();
        CGlobalHandler::GetInstance().m_pUIPainter.reset();
        CGlobalHandler::GetInstance().UnInit();
        ReleaseLanguageResources();
        RunTimedStep("UnLoadExtenLibrary begin", "UnLoadExtenLibrary end", UnloadServicePlugins);
        TraceLogA("Veltra Plugin PIUnload End");
    });
    CloseTimingLog();
    EndTraceLog();
    // The host owes us nothing once this returns.
    HostGate::Seal();
    return TRUE;
}

int PIHandshake(int version, KR_HandshakeData* host)
{
    if (version != HandshakeVersion || !host)
        return FALSE;

    const KR_UICallbacksRec uiCallbacks{.ignoredEvents = {IgnoreEvent, IgnoreEvent, IgnoreEvent, IgnoreEvent},
                                        .uiCreated = Guarded<PIOnUICreate>,
                                        .frameCreated = Guarded<PIOnFrameCreate>,
                                        .frameDestroyed = Guarded<PIOnFrameDestroy>};
    host->setNames(host, "KelvaneInnerPluginVeltra", L"Veltra");
    host->setPublish(host, Guarded<PIPublishHFT>);
    host->setImport(host, Guarded<PIImportHFTs>);
    host->setInit(host, Guarded<PIInit>);
    host->setUiCallbacks(host, &uiCallbacks);
    host->setUnload(host, Guarded<PIUnload>);
    return TRUE;
}

int PISetup(int version, KR_PluginSetupData* host)
{
    if (version != HandshakeVersion || !host)
        return FALSE;

    g_hHftManager = host->getHftManager();
    g_pluginId = host->getPluginId(host);
    // Also when the host loads us again after an unload, while work of the earlier load may still be running.
    HostGate::Open();
    theApp.StartFresh();
    DomainApiRecordMap::GetInstance().Clear();
    SetExceptionReporter([](const char* where, const char* what) { TraceLogA("Exception in %s: %s", where, what); });
    host->setSdkVersion(host, DeclaredSdkVersion);
    host->setHandshake(host, Guarded<PIHandshake>);
    return TRUE;
}
} // namespace

int PlugInMain(int* version, PluginSetupProc* setup) noexcept
{
    if (!version || !setup)
        return FALSE;
    *version = std::min(*version, HandshakeVersion);
    *setup = Guarded<PISetup>;
    return TRUE;
}
