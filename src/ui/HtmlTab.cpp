#include "ui/HtmlTab.h"

#include "base/HostResources.h"
#include "base/ImportedTable.h"
#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "res/PictureIds.h"
#include "sdk/HostFurniture.h"
#include "ui/SystemBrowser.h"
#include "win/Icon.h"
#include "win/Screen.h"
#include "win/WinHttpUrl.h"

namespace
{
Hft BrowserTableHandle()
{
    return theApp.m_pBrowserInterface ? theApp.m_pBrowserInterface->Handle() : nullptr;
}

WORD IconId(TabIcon icon)
{
    const bool large = CGlobalHandler::GetInstance().m_bHighDpi;
    if (icon == TabIcon::MessageCenter)
        return large ? IDB_MESSAGE_CENTER_TAB_LARGE : IDB_MESSAGE_CENTER_TAB;
    return large ? IDB_WEB_PAGE_TAB_LARGE : IDB_WEB_PAGE_TAB;
}

// Empty when the picture cannot be had; the tab then shows none.
UniqueIcon LoadTabIcon(TabIcon icon)
{
    const UniqueHostBitmap bitmap = LoadHostBitmap(IconId(icon));
    if (!bitmap)
        return {};
    const ScreenDC screen = GetScreenDC();
    return CreateIconFromBitmap(UniqueBitmap(HostBitmapToIconBitmap(bitmap.Get(), screen.Get())));
}

// The tab's window is the view's parent, and the frame that holds the tab is the view's third ancestor.
HWND TabWindow(HWND viewWindow)
{
    return viewWindow ? GetParent(viewWindow) : nullptr;
}

HWND FrameOf(HWND viewWindow)
{
    HWND window = viewWindow;
    for (int level = 0; window && level < 3; ++level)
        window = GetParent(window);
    return window;
}
} // namespace

CHtmlView* CHtmlTab::Create(const std::wstring& url, const std::wstring& title, TabIcon icon,
                            const BrowserViewCallbacksRec& callbacks)
{
    const Hft browser = BrowserTableHandle();
    if (!browser)
        return nullptr;
    const UniqueIcon tabIcon = LoadTabIcon(icon);
    CHtmlView* view = nullptr;
    const HWND viewWindow =
        HostBrowserCreateTabView(browser, url.c_str(), title.c_str(), tabIcon.Get(), &callbacks, &view);
    m_pHtmlView = view;
    if (viewWindow)
        m_hViewWnd = viewWindow;
    return view;
}

void CHtmlTab::OnClosed()
{
    m_pHtmlView = nullptr;
    m_hViewWnd = nullptr;
}

void CHtmlTab::Activate() const
{
    const HWND frame = FrameOf(m_hViewWnd);
    if (!frame)
        return;
    if (const TabBar tabs = HostTabsFind(frame))
        HostTabsActivate(tabs, TabWindow(m_hViewWnd));
}

bool CHtmlTab::SetTitle(const std::wstring& title) const
{
    if (!m_hViewWnd)
        return false;
    HostTabsSetTitle(TabWindow(m_hViewWnd), title.c_str());
    return true;
}

bool CHtmlTab::Navigate(const std::wstring& url) const
{
    if (!m_pHtmlView)
        return false;
    m_pHtmlView->Navigate2(url.c_str(), 0, nullptr, nullptr, nullptr, 0);
    return true;
}

bool CHtmlTab::Close() const
{
    if (!m_hViewWnd || !IsWindow(m_hViewWnd))
        return false;
    // Sent, not posted: the closed procedure has run when this returns.
    SendMessageW(TabWindow(m_hViewWnd), WM_CLOSE, 0, 0);
    return true;
}

BOOL OpenInNewTabOrBrowser(const std::wstring& url, const std::function<BOOL()>& openTab)
{
    if (CGlobalHandler::SelectTabOrBrowser() == 0)
        return openTab();
    OpenInSystemBrowser(url);
    return TRUE;
}

int OnTabCanClose()
{
    return 1;
}

std::wstring PageKeyOf(const std::wstring& url)
{
    const WinHttpUrl parts(url);
    return parts.GetScheme() + L"://" + parts.GetHostName() + parts.GetUrlPath();
}
