#include "ui/DocHomePageView.h"

#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/QueryValues.h"
#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "res/StringIds.h"
#include "service/ServiceUrls.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainAccess.h"
#include "ui/MessageCenterMgr.h"
#include "ui/OpenLink.h"
#include "win/Guard.h"

CDocHomePageView& CDocHomePageView::GetInstance()
{
    static CDocHomePageView view;
    return view;
}

BOOL CDocHomePageView::OpenHomePage(const std::wstring& url, const std::wstring& docId, const std::wstring& versionId,
                                    const std::wstring& docName)
{
    return Open(url, docId, versionId, FillPlaceholders(LoadHostCString(IDS_DOC_HOMEPAGE_TITLE), {docName}), true);
}

BOOL CDocHomePageView::OpenUrl(const std::wstring& url, const std::wstring& docId, const std::wstring& versionId)
{
    return Open(url, docId, versionId, PageKeyOf(url), false);
}

BOOL CDocHomePageView::Open(const std::wstring& url, const std::wstring& docId, const std::wstring& versionId,
                            const std::wstring& title, bool homePage)
{
    // With no address there is no page to show, and the tab keeps the one that it shows.
    if (url.empty())
        return FALSE;
    // The tab answers script calls with what is the user's, and its state stays with the page that it shows.
    if (KeepOffServicePageOut(url))
        return TRUE;
    m_bShowsHomePage = homePage;
    ServerRoot() = ServerOfServicePage(url);
    m_strDocID = docId;
    m_strVersionID = versionId;
    m_strUrl = url;
    if (m_tab.IsOpen())
    {
        m_tab.Activate();
        m_tab.SetTitle(title);
        return m_tab.Navigate(m_strUrl);
    }
    return OpenInNewTabOrBrowser(url, [&] { return CreateHtmlTab(url, title); });
}

BOOL CDocHomePageView::CreateHtmlTab(const std::wstring& url, const std::wstring& title)
{
    if (!IsBrowserPluginReady(FALSE))
        return FALSE;
    const BrowserViewCallbacksRec callbacks{
        .clientData = &m_context,
        .created = Guarded<OnTabCreated>,
        .scriptCommand = Guarded<BrowserCommandHandler>,
        .closed = Guarded<OnTabClosed>,
        .canClose = Guarded<OnTabCanClose, 1>,
        .link = Guarded<OnLink, 0>,
    };
    m_tab.Create(url, title, TabIcon::WebPage, callbacks);
    m_strUrl = url;
    return TRUE;
}

std::wstring CDocHomePageView::HomePageUrl(const std::wstring& domain, const std::wstring& docId, bool withToken)
{
    const std::wstring page =
        CVeltraServerManager::GetWebServiceURLByDomain(domain, PageKey::DocHomePage).value_or(L"");
    if (page.empty())
        return {};
    const std::wstring token = withToken ? MultiByteToWideString(GetDomainUserToken(domain)) : L"";
    return FillAddressTemplate(page, {docId, token});
}

void CDocHomePageView::CloseHomePage(const std::wstring& domain, const std::string& docIdAnsi)
{
    const std::wstring docId = MultiByteToWideString(docIdAnsi);
    const std::wstring url = HomePageUrl(domain, docId, true);
    if (url.empty())
        return;
    TraceLogA("CDocHomePageView::CloseHomePage URL=[%s]", HomePageUrl(domain, docId, false));
    if (EqualsIgnoringCase(url, m_strUrl))
        m_tab.Close();
}

BOOL CDocHomePageView::OnUserSignout(const std::wstring& domain)
{
    if (!m_tab.IsOpen())
        return TRUE;
    // A page that another plug-in opened may hold what only the signed-in user may see.
    if (!m_bShowsHomePage)
        return m_tab.Close();
    if (!IsOnServer(ServerRoot(), domain))
        return TRUE;
    const std::wstring url = HomePageUrl(domain, m_strDocID, false);
    if (url.empty() || KeepOffServicePageOut(url))
        return FALSE;
    m_strUrl = url;
    TraceLogA("CDocHomePageView::OnUserSignout URL=[%s]", m_strUrl);
    return m_tab.Navigate(m_strUrl);
}

BOOL CDocHomePageView::OnUserSignin(const std::wstring& domain)
{
    if (!m_tab.IsOpen())
        return TRUE;
    const std::wstring url = HomePageUrl(domain, m_strDocID, true);
    if (url.empty())
        return FALSE;
    if (!m_bReloadOnSignIn || !IsOnServer(ServerRoot(), domain))
        return TRUE;
    if (KeepOffServicePageOut(url))
        return FALSE;
    m_strUrl = url;
    TraceLogA("CDocHomePageView::OnUserSignin URL=[%s]", HomePageUrl(domain, m_strDocID, false));
    return m_tab.Navigate(m_strUrl);
}

int CDocHomePageView::OnLink(void* clientData, int reserved, const wchar_t* url, int* handled)
{
    const int taken = CMessageCenterMgr::OnOpenDocFromPage(clientData, reserved, url, handled);
    // The tab goes to that page of the service, which may be another server's.
    if (!taken)
        GetInstance().ServerRoot() = ServerOfServicePage(TextOrEmpty(url));
    return taken;
}

void CDocHomePageView::OnTabCreated(void*, HWND viewWindow)
{
    GetInstance().m_tab.OnCreated(viewWindow);
}

void CDocHomePageView::OnTabClosed(void*, HWND)
{
    CDocHomePageView& view = GetInstance();
    view.m_tab.OnClosed();
    view.m_strUrl.clear();
    view.m_strDocID.clear();
    view.m_strVersionID.clear();
}

int ExportCloseHomePage(const wchar_t* domain, ByteString docId)
{
    CDocHomePageView::GetInstance().CloseHomePage(TextOrEmpty(domain), TextOf(docId));
    return 0;
}

int ExportOpenUrlInTab(WideString url, WideString docId, WideString versionId)
{
    return CDocHomePageView::GetInstance().OpenUrl(TextOf(url), TextOf(docId), TextOf(versionId));
}
