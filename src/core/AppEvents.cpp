#include "core/AppEvents.h"

#include "base/HostFacts.h"
#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/MessageBoxes.h"
#include "base/Text.h"
#include "base/TimingLog.h"
#include "base/TipReg.h"
#include "base/TraceLog.h"
#include "core/VeltraApp.h"
#include "download/DownloadListMgr.h"
#include "localservice/CommunicationThread.h"
#include "localservice/DataStorage.h"
#include "localservice/KVTSDKImport.h"
#include "localservice/LocalServiceImport.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "service/CloudLogin.h"
#include "service/ServiceLibrary.h"
#include "service/ServiceUrls.h"
#include "tracking/DomainAccess.h"
#include "ui/LoginToolTipWnd.h"
#include "ui/Mail.h"
#include "ui/MessageCenterMgr.h"
#include "ui/TooltipWnd.h"
#include "win/Guard.h"
#include "win/ModuleState.h"

namespace
{
// Tells the user which library the installation lacks, and closes the host, which cannot work without it.
void ReportMissingLibrary(int messageId)
{
    const std::wstring text = FillPlaceholders(LoadHostCString(messageId), {GetAppNameW()});
    const HWND mainFrame = HostAppGetMainFrameWindow();
    HostMessageBox(text, L"", MB_OK | MB_ICONINFORMATION, mainFrame);
    if (mainFrame)
        PostMessageW(mainFrame, WM_CLOSE, 0, 0);
}

// 1 from the first run's start until the second run's, and 0 from then on.
void MoveFirstRunMarker()
{
    const CVeltraTipReg flags;
    switch (flags.GetFirstTimeRunApp())
    {
    case FirstRun::NotMarked:
        flags.SetFirstTimeRunApp(1);
        break;
    case FirstRun::FirstRun:
        flags.SetFirstTimeRunApp(0);
        break;
    case FirstRun::LaterRun:
        break;
    }
}

// Once for each user: made hidden, and shown a while after the frame appeared.
void CreatePersonTooltip()
{
    const CVeltraTipReg flags;
    if (theApp.m_pTooltipWnd || !theApp.m_pCloudLogin || !theApp.m_pCloudLogin->IsPresent() ||
        flags.Read(UserFlag::HasShowPersonTooltipWnd) == 1u)
        return;
    {
        const ModuleState moduleState;
        theApp.m_pTooltipWnd = std::make_unique<CTooltipWnd>();
        if (theApp.m_pTooltipWnd->Create())
            ShowWindow(theApp.m_pTooltipWnd->Handle(), SW_HIDE);
    }
    flags.Write(UserFlag::HasShowPersonTooltipWnd, 1);
}

// A shown tooltip follows the user button.
void ReanchorTooltip(CTooltipWnd* tooltip)
{
    if (tooltip && tooltip->Handle() && tooltip->m_bShown)
        tooltip->AnchorToUserButton();
}

// One name of a command value, with what its first value asks for.
struct HeldCommand
{
    const char* name;
    void (*handle)(const std::wstring& value);
};

void OpenMsgCenterUrl(const std::wstring& url)
{
    DeferUntilFrameEnabled(url);
}

void RefreshMsgCenter(const std::wstring&)
{
    CMessageCenterMgr::GetInstance().Refresh();
}

// The value is the path of a request file.
void SendRequestedMail(const std::wstring& path)
{
    TraceLogA("MsgSendMail Get Command");
    TraceLogA("%s", path);
    SendMailFromRequestFile(path);
}

// The token goes with the link only to the server that the user holds it for; any other host gets the bare link.
std::wstring RequestedLink(const FileLinkRequest& request)
{
    const std::optional<std::wstring> server = FindDomainOfSite(request.link);
    const bool ownServer = server && !request.token.empty() && CCloudLogin::GetAccount(*server).token == request.token;
    return ownServer ? AppendAccessToken(request.link, request.token) : request.link;
}

// The value is the path of a request file, which holds a download link and its token.
void DownloadRequestedFile(const std::wstring& path)
{
    TraceLogA("FileLink Get Command");
    TraceLogA("%s", path);
    const std::optional<FileLinkRequest> request = ReadFileLinkRequestFile(path);
    CDownloadPDFManage* const manager = GetDownloadListMgr();
    if (!request || !manager)
        return;
    const ModuleState moduleState;
    manager->DownloadLink(RequestedLink(*request));
}

constexpr HeldCommand HeldCommands[] = {
    {"MsgCenterURL", OpenMsgCenterUrl},
    {"MsgCenterRefresh", RefreshMsgCenter},
    {"MsgSendMail", SendRequestedMail},
    {"FileLink", DownloadRequestedFile},
};

// Empty when the host gives the name with no value.
std::wstring FirstValue(const char* name)
{
    if (HostAppGetCommandValueCount(name) <= 0)
        return {};
    CHostWideString value;
    HostAppGetCommandValue(name, 0, value.Get());
    return value.Text();
}

bool IsMainFrameEnabled()
{
    const HWND frame = HostAppGetMainFrameWindow();
    return frame && IsWindowEnabled(frame);
}

constexpr UINT DeferPollMs = 200;
} // namespace

void DeferUntilFrameEnabled(std::wstring url)
{
    if (std::wstring ticketed = AppendLoginTicket(url); !ticketed.empty())
        url = std::move(ticketed);
    if (IsMainFrameEnabled())
        return CMessageCenterMgr::GetInstance().ShowInTab(url);
    // One thread timer, whose identifier the system chooses, polls for all that are queued; the first tick that finds
    // the frame enabled ends it and opens them all.
    theApp.m_queuedMsgCenterUrls.push_back(std::move(url));
    if (!theApp.m_deferTimer)
        theApp.m_deferTimer = SetTimer(nullptr, 0, DeferPollMs, DeferTimerProc);
}

void CALLBACK DeferTimerProc(HWND window, UINT, UINT_PTR timer, DWORD)
{
    Guard("DeferTimerProc", [&] {
        if (!IsMainFrameEnabled())
            return;
        KillTimer(window, timer);
        if (timer == theApp.m_deferTimer)
            theApp.m_deferTimer = 0;
        theApp.OpenQueuedMessageURLs();
    });
}

void CAppEventHandler::OnAppWillQuit()
{
    ResetOpenDocFlags();
    if (g_pDataStorage)
    {
        ClearUserIdWait(*g_pDataStorage);
        g_pDataStorage->quitFlag = true;
    }
    TraceLogA("Veltra Plugin KRAppWillQuit Begin");
    if (VTLPlatform* const platform = GetPlatform())
        platform->Shutdown();
    TraceLogA("Veltra Plugin KRAppWillQuit End");
}

void CAppEventHandler::OnHostMessages()
{
    for (const HeldCommand& command : HeldCommands)
    {
        if (HostAppHasCommandValue(command.name))
            return command.handle(FirstValue(command.name));
    }
}

void CreateTooltipWnd()
{
    if (!IsServiceLibraryLoaded())
        return ReportMissingLibrary(IDS_SERVICE_LIBRARY_MISSING);
    if (!g_pLocalServiceImport || !g_pLocalServiceImport->IsLoaded())
        return ReportMissingLibrary(IDS_LOCAL_SERVICE_LIBRARY_MISSING);
    MoveFirstRunMarker();
    RunTimedStep("CreateTooltipWnd begin", "CreateTooltipWnd end", CreatePersonTooltip);
    if (theApp.m_pTooltipWnd && theApp.m_pTooltipWnd->Handle())
    {
        SetTimer(theApp.m_pTooltipWnd->Handle(), CTooltipWnd::ShowTimer, CTooltipWnd::ShowDelayMs,
                 CTooltipWnd::ShowTimerProc);
    }
}

void CAppEventHandler::CanQuit(void*, int* answer)
{
    if (!answer)
        return;
    CDownloadPDFManage* const manager = GetDownloadListMgr();
    *answer = !manager || manager->CanQuit() ? 1 : 0;
}

void CAppEventHandler::OnFrameSize()
{
    RunTimedStep("m_pTooltipWnd ShowTitle begin", "m_pTooltipWnd ShowTitle end",
                 [] { ReanchorTooltip(theApp.m_pTooltipWnd.get()); });
    RunTimedStep("m_pLoginTooltip ShowTitle begin", "m_pLoginTooltip ShowTitle end",
                 [] { ReanchorTooltip(theApp.m_pLoginTooltip.get()); });
    RunTimedStep("CDownloadPDFManage OnSize begin", "CDownloadPDFManage OnSize end", [] {
        CDownloadPDFManage* const manager = GetDownloadListMgr();
        if (const HWND frame = HostAppGetMainFrameWindow(); manager && manager->GetListDlg() && frame)
            manager->OnSize(frame);
    });
}
