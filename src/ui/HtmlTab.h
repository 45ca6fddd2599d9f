// A service page in a document tab of the host, made by the browser plug-in: how every tab of ours is created,
// brought to the front, retitled, navigated and closed.
#pragma once

#include "sdk/BrowserTable.h"

#include <windows.h>

#include <functional>
#include <string>

enum class TabIcon
{
    WebPage,       // the home page and any other address
    MessageCenter, // the message center and the user's profile
};

// The view belongs to the browser plug-in and lives until the tab's closed procedure has been called, which must then
// call OnClosed. For the host's user-interface thread.
class CHtmlTab
{
public:
    // Null without the browser plug-in's table; then nothing is made. The view's window, whose parent is the tab, is
    // known from the created procedure on, and at the latest once this returns.
    CHtmlView* Create(const std::wstring& url, const std::wstring& title, TabIcon icon,
                      const BrowserViewCallbacksRec& callbacks);

    void OnCreated(HWND viewWindow) { m_hViewWnd = viewWindow; }
    void OnClosed();

    bool IsOpen() const { return m_pHtmlView != nullptr; }
    bool IsWindowOf(HWND viewWindow) const { return m_pHtmlView && viewWindow && m_hViewWnd == viewWindow; }

    // Brings the tab to the front of its frame; nothing while its window is unknown.
    void Activate() const;
    // False while the window is unknown.
    bool SetTitle(const std::wstring& title) const;
    // False without a view.
    bool Navigate(const std::wstring& url) const;
    // Closes the tab as the user would, and the closed procedure runs before this returns. False when the view's
    // window is gone.
    bool Close() const;

    CHtmlView* m_pHtmlView = nullptr;
    HWND m_hViewWnd = nullptr;
};

// Where a page goes that no open tab of ours takes: into a new tab that `openTab` makes, or into the system's browser,
// as the user chose. What `openTab` answers, else TRUE.
BOOL OpenInNewTabOrBrowser(const std::wstring& url, const std::function<BOOL()>& openTab);

// The can-close procedure of our tabs: the user may always close them.
int OnTabCanClose();

// The part of an address that tells its page: scheme, "://", host and path, without port, query or fragment.
std::wstring PageKeyOf(const std::wstring& url);
