#include "localservice/TrackerWnd.h"

#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "localservice/ServiceStart.h"
#include "localservice/UpdateNotices.h"
#include "sdk/HostGate.h"
#include "service/OwnerLookup.h"
#include "tracking/OpenDocuments.h"
#include "win/CString.h"
#include "win/ModuleState.h"
#include "win/SpinLock.h"
#include "win/Window.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace
{
constexpr wchar_t ClassName[] = L"VeltraTrackerWnd";

// The window that the posts go to. Create sets it, and the window's end clears it before the window goes.
std::atomic<HWND> g_trackerWindow = nullptr;
// Held across each post, so that none can land once the window's end has cleared the handle and takes what is queued.
SpinLock g_postLock;

// What a poster handed over with the message.
std::unique_ptr<CString> TakeText(UINT_PTR parameter)
{
    return std::unique_ptr<CString>(reinterpret_cast<CString*>(parameter));
}
} // namespace

struct CTrackerWnd::Route
{
    UINT message;
    LRESULT (CTrackerWnd::*handler)(WPARAM, LPARAM);
};

const CTrackerWnd::Route CTrackerWnd::Routes[] = {
    {WM_TRACKER_RECONNECT, &CTrackerWnd::DoReconnectServiceSocketFunc},
    {WM_TRACKER_LOCAL_SERVICE, &CTrackerWnd::OnConnLocalServiceFunc},
    {WM_TRACKER_DESTROY_TOOLTIP, &CTrackerWnd::OnDestroyTooltipWnd},
    {WM_TRACKER_START_OWNER_LOOKUPS, &CTrackerWnd::OnStartOwnerLookups},
    {WM_TRACKER_DOC_OWNER_FOUND, &CTrackerWnd::OnDocOwnerFound},
    {WM_TRACKER_ABOUT_URL_DONE, &CTrackerWnd::OnGetvTLAboutURLDone},
    {WM_TRACKER_GET_ABOUT_URL, &CTrackerWnd::DoGetvTLAboutURLMsg},
    {WM_TRACKER_SET_REVIEW_PLUGIN_KEY, &CTrackerWnd::OnSetReviewPluginKey},
    {WM_DOC_UPDATE_NOTICE, &CTrackerWnd::OnDocUpdateNotification},
    {WM_DOC_UPDATE_NOTICE_NO_REPLY, &CTrackerWnd::OnShowDocUpdateBar},
    {WM_USER_TOKEN_NOTICE, &CTrackerWnd::OnUserTokenNotice},
    {WM_TRACKER_OPEN_MESSAGE, &CTrackerWnd::OnRecvOpenMessageBulb},
    {WM_NOTIFY_COUNT, &CTrackerWnd::OnServiceNotification},
};

CTrackerWnd::~CTrackerWnd()
{
    ForgetHandle();
    FreeQueuedMessages();
}

bool CTrackerWnd::Create(HWND parent)
{
    // Without the host's window, posts still need a receiver.
    if (!Window::Create({.className = ClassName, .style = WS_CHILD, .parent = parent ? parent : HWND_MESSAGE}))
        return false;
    ShowWindow(Handle(), SW_HIDE);
    g_trackerWindow = Handle();
    return true;
}

std::wstring CTrackerWnd::GetDomainSync(const std::wstring& hostAddress, bool byHost)
{
    return m_domainLookup.GetDomainSync(hostAddress, byHost);
}

void CTrackerWnd::UploadDocInfoSync(OperationInfo& info)
{
    m_upload.UploadDocInfoSync(info);
}

LRESULT CTrackerWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        ForgetHandle();
    const auto route = std::ranges::find(Routes, message, &Route::message);
    return route == std::end(Routes) ? Window::OnMessage(message, wParam, lParam)
                                     : (this->*route->handler)(wParam, lParam);
}

LRESULT CTrackerWnd::DoReconnectServiceSocketFunc(WPARAM, LPARAM)
{
    if (g_pDataStorage)
        ReconnectLocalService(*g_pDataStorage);
    return 0;
}

LRESULT CTrackerWnd::OnConnLocalServiceFunc(WPARAM domain, LPARAM result)
{
    if (const std::unique_ptr<CString> text = TakeText(domain))
        OnLocalServiceResult(text->Text(), result == 0, Handle());
    return 1;
}

LRESULT CTrackerWnd::OnDestroyTooltipWnd(WPARAM, LPARAM)
{
    theApp.DeletePersonTooltip();
    return 1;
}

LRESULT CTrackerWnd::OnStartOwnerLookups(WPARAM, LPARAM)
{
    if (g_pDataStorage)
        StartOwnerLookups(*g_pDataStorage);
    return 0;
}

LRESULT CTrackerWnd::OnDocOwnerFound(WPARAM doc, LPARAM)
{
    if (g_pDataStorage)
        ::OnDocOwnerFound(*g_pDataStorage, reinterpret_cast<Document>(doc));
    return 0;
}

LRESULT CTrackerWnd::OnGetvTLAboutURLDone(WPARAM, LPARAM lookedUp)
{
    m_about.OnAnswer(lookedUp == 1);
    return 0;
}

LRESULT CTrackerWnd::OnSetReviewPluginKey(WPARAM kind, LPARAM)
{
    // The kind of "none" comes as -1.
    const ModuleState moduleState;
    CGlobalHandler::EnsureJsPluginEnabled(static_cast<int>(kind));
    return 0;
}

LRESULT CTrackerWnd::DoGetvTLAboutURLMsg(WPARAM, LPARAM)
{
    m_about.OnRequest();
    return 0;
}

LRESULT CTrackerWnd::OnDocUpdateNotification(WPARAM, LPARAM notice)
{
    ::OnDocUpdateNotification(reinterpret_cast<DocUpdateNoticeRecord*>(notice));
    return 0;
}

LRESULT CTrackerWnd::OnShowDocUpdateBar(WPARAM, LPARAM notice)
{
    ::OnShowDocUpdateBar(reinterpret_cast<DocUpdateNoticeRecord*>(notice));
    return 0;
}

LRESULT CTrackerWnd::OnUserTokenNotice(WPARAM kind, LPARAM notice)
{
    ::OnUserTokenNotice(static_cast<TokenNotice>(kind), reinterpret_cast<UserTokenNoticeRecord*>(notice));
    return 0;
}

LRESULT CTrackerWnd::OnRecvOpenMessageBulb(WPARAM doc, LPARAM message)
{
    const std::unique_ptr<CString> text = TakeText(message);
    // The document may have closed since the job was queued, and the host must not see its handle again.
    if (text && IsDocumentListed(reinterpret_cast<Document>(doc)))
        ShowOpenMessage(reinterpret_cast<Document>(doc), text->Text());
    return 1;
}

LRESULT CTrackerWnd::OnServiceNotification(WPARAM count, LPARAM notice)
{
    ::OnServiceNotification(static_cast<int>(count), reinterpret_cast<NotifyCountRecord*>(notice));
    return 0;
}

void CTrackerWnd::ForgetHandle()
{
    const std::scoped_lock lock(g_postLock);
    HWND window = Handle();
    g_trackerWindow.compare_exchange_strong(window, nullptr);
}

// What the system would drop with the window: our texts, and the local service's records, which go back to it.
void CTrackerWnd::FreeQueuedMessages()
{
    const HWND window = Handle();
    if (!window)
        return;
    TakeQueued(window, WM_TRACKER_LOCAL_SERVICE, [](const MSG& queued) { TakeText(queued.wParam); });
    TakeQueued(window, WM_TRACKER_OPEN_MESSAGE, [](const MSG& queued) { TakeText(queued.lParam); });
    for (const UINT notice :
         {WM_DOC_UPDATE_NOTICE, WM_DOC_UPDATE_NOTICE_NO_REPLY, WM_USER_TOKEN_NOTICE, WM_NOTIFY_COUNT})
        TakeQueued(window, notice, [](const MSG& queued) { DropNotice(queued.message, queued.wParam, queued.lParam); });
}

bool IsTrackerWindowOpen()
{
    return g_trackerWindow != nullptr;
}

bool PostTrackerMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Work that an earlier load left reaches nothing of this one.
    if (HostGate::IsLeftOver())
        return false;
    const std::scoped_lock lock(g_postLock);
    const HWND window = g_trackerWindow;
    return window && PostMessageW(window, message, wParam, lParam);
}
