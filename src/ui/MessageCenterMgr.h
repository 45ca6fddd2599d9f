// The message-center tab, in which the service's message center and the user's profile page open, and the link
// procedure that decides where the links of the service's pages lead.
#pragma once

#include "ui/BrowserBridge.h"
#include "ui/HtmlTab.h"

#include <windows.h>

#include <string>

// Whichever of the two pages is asked for while the tab is open replaces the page in it. The tab answers script calls,
// so a page that is not the service's never shows in it: the user's browser gets it instead. For the host's
// user-interface thread.
class CMessageCenterMgr
{
public:
    static CMessageCenterMgr& GetInstance();

    // With the user's token, on the domain's server.
    void ShowUserProfileTab(const std::wstring& domain);
    // An empty address stands for the domain's message center, with a login ticket. The tab answers for the server of
    // the page. FALSE when no tab could be made.
    BOOL OpenMsgCenterTab(const std::wstring& url, const std::wstring& domain);

    // The address in the open tab, brought to the front, else in a new tab or the system's browser.
    void ShowInTab(const std::wstring& url);

    int ActivateTab() const;
    bool IsOpen() const { return m_tab.IsOpen(); }
    bool Navigate(const std::wstring& url) const { return m_tab.Navigate(url); }
    // Brings the tab to the front and shows again the page that it was opened with.
    void Refresh();
    // Sent: the tab has closed when this returns.
    void CloseTab() const { m_tab.Close(); }

    // The link procedure of all our tabs. Non-zero, with the flag set, when the link was taken here: every link off the
    // service, and those of the service that open a home page, the profile or the browser.
    static int OnOpenDocFromPage(void* clientData, int reserved, const wchar_t* url, int* handled);

    // The address that the open tab was created with.
    std::wstring m_strTabUrl;

private:
    CMessageCenterMgr() = default;

    BOOL CreateHtmlTab(const std::wstring& url, const std::wstring& title);
    // Shows the page in the open tab, else in a new tab or in the system's browser, as the user chose.
    BOOL Show(const std::wstring& url, const std::wstring& title);

    std::wstring& ServerRoot() { return std::get<ServerText>(m_context.view).server; }

    // The tab's own, which follows its page to the server that the page is on.
    static int OnLink(void* clientData, int reserved, const wchar_t* url, int* handled);
    static void OnTabCreated(void* clientData, HWND viewWindow);
    static void OnTabClosed(void* clientData, HWND viewWindow);

    CHtmlTab m_tab;
    // The server of the page shown, which its script calls act for: the tab's client data, at this address for the
    // process. It is set by every request and link that the tab follows, and outlives the tab.
    BrowserContext m_context{ServerText{}};
};

// Published entry 16.
void ShowUserProfileTabEntry(const wchar_t* domain);
