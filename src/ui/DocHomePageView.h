// The one tab in which a tracked document's pages on the service open: its home page, version history and related
// people, a home page that a service page links to, or any address that another plug-in hands over.
#pragma once

#include "sdk/HostStrings.h"
#include "ui/BrowserBridge.h"
#include "ui/HtmlTab.h"

#include <string>

// Every request reuses the open tab; only without one does the user's choice between a tab and the system's browser
// count. The tab answers script calls, so a page that is not the service's goes to the system's browser instead. For
// the host's user-interface thread.
class CDocHomePageView
{
public:
    static CDocHomePageView& GetInstance();

    // Non-zero when the page was shown, or handed to the browser.
    BOOL OpenHomePage(const std::wstring& url, const std::wstring& docId, const std::wstring& versionId,
                      const std::wstring& docName);
    BOOL OpenUrl(const std::wstring& url, const std::wstring& docId, const std::wstring& versionId);

    // Closes the tab when it shows that document's home page on the domain's server.
    void CloseHomePage(const std::wstring& domain, const std::string& docIdAnsi);

    // The page shown follows the user: reloaded with or without the token, or closed when another plug-in opened it.
    BOOL OnUserSignin(const std::wstring& domain);
    BOOL OnUserSignout(const std::wstring& domain);

    std::wstring GetVersionID() const { return m_strVersionID; }

    // The link procedure of the tab.
    static int OnLink(void* clientData, int reserved, const wchar_t* url, int* handled);

    // Cleared while a sign-in runs that the page itself started, so that the sign-in does not reload the page under
    // its feet.
    bool m_bReloadOnSignIn = true;

private:
    CDocHomePageView() = default;

    BOOL Open(const std::wstring& url, const std::wstring& docId, const std::wstring& versionId,
              const std::wstring& title, bool homePage);
    BOOL CreateHtmlTab(const std::wstring& url, const std::wstring& title);
    // The home page of the document with the domain's token, or without one; empty when the service has none.
    static std::wstring HomePageUrl(const std::wstring& domain, const std::wstring& docId, bool withToken);

    std::wstring& ServerRoot() { return std::get<ServerText>(m_context.view).server; }

    static void OnTabCreated(void* clientData, HWND viewWindow);
    static void OnTabClosed(void* clientData, HWND viewWindow);

    CHtmlTab m_tab;
    std::wstring m_strUrl;
    std::wstring m_strDocID;
    std::wstring m_strVersionID;
    // The server of the page shown, which its script calls act for: the tab's client data, at this address for the
    // process.
    BrowserContext m_context{ServerText{}};
    bool m_bShowsHomePage = true; // else it shows an address that another plug-in opened
};

// The published entries: 14 always gives 0; 23 gives 0 when no tab could be made.
int ExportCloseHomePage(const wchar_t* domain, ByteString docId);
int ExportOpenUrlInTab(WideString url, WideString docId, WideString versionId);
