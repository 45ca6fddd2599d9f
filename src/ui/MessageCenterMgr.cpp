#include "ui/MessageCenterMgr.h"

#include "base/HostResources.h"
#include "base/QueryValues.h"
#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "res/StringIds.h"
#include "service/ServiceUrls.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainAccess.h"
#include "ui/DocHomePageView.h"
#include "ui/OpenLink.h"
#include "ui/SystemBrowser.h"
#include "win/Guard.h"
#include "win/ModuleState.h"

#include <string_view>

namespace
{
// A page of the domain with the user's token in its one place, or without one; empty when the service has none.
std::wstring UserPageUrl(const std::wstring& domain, const char* key, bool withToken)
{
    const std::wstring page = CVeltraServerManager::GetWebServiceURLByDomain(domain, key).value_or(L"");
    if (page.empty())
        return {};
    return FillAddressTemplate(page, {withToken ? MultiByteToWideString(GetDomainUserToken(domain)) : L""});
}

// What a link asks for, in the parameters of its query.
struct LinkRequest
{
    std::wstring docId;
    std::wstring title;
    std::wstring openType;
};

LinkRequest ReadLink(const std::wstring& url)
{
    LinkRequest request;
    for (const auto& [key, value] : ParseUrlQuery(url))
    {
        if (EqualsIgnoringCase(key, L"docId"))
            request.docId = value;
        else if (EqualsIgnoringCase(key, L"title"))
            request.title = value;
        else if (EqualsIgnoringCase(key, L"opentype"))
            request.openType = value;
    }
    return request;
}

void OpenDocHomePage(const std::wstring& url, const LinkRequest& request)
{
    const ModuleState moduleState;
    CDocHomePageView::GetInstance().OpenHomePage(url, request.docId, L"", request.title);
}

void OpenInBrowser(const std::wstring& url, const LinkRequest&)
{
    OpenInSystemBrowser(url);
}

void OpenProfile(const std::wstring& url, const LinkRequest&)
{
    const ModuleState moduleState;
    CMessageCenterMgr::GetInstance().ShowInTab(url);
}

// How the service's own links open; the view follows any other link of the service.
struct LinkKind
{
    std::wstring_view openType;
    void (*open)(const std::wstring& url, const LinkRequest& request);
};

constexpr LinkKind LinkKinds[] = {
    {L"dhomepage", OpenDocHomePage},
    {L"pdftovtl", OpenInBrowser},
    {L"onlineview", OpenInBrowser},
    {L"myprofile", OpenProfile},
};
} // namespace

CMessageCenterMgr& CMessageCenterMgr::GetInstance()
{
    static CMessageCenterMgr manager;
    return manager;
}

void CMessageCenterMgr::ShowUserProfileTab(const std::wstring& domain)
{
    if (!IsBrowserPluginReady(TRUE))
        return;
    const std::wstring url = UserPageUrl(domain, PageKey::UserProfile, true);
    TraceLogA("CMessageCenterMgr::ShowUserProfileTab URL=[%s]", UserPageUrl(domain, PageKey::UserProfile, false));
    if (url.empty() || KeepOffServicePageOut(url))
        return;
    ServerRoot() = ServerOfServicePage(url);
    Show(url, LoadHostCString(IDS_PERSONAL_HOMEPAGE));
}

BOOL CMessageCenterMgr::OpenMsgCenterTab(const std::wstring& url, const std::wstring& domain)
{
    std::wstring address = url;
    if (address.empty())
    {
        address = UserPageUrl(domain, PageKey::MessageCenter, true);
        if (std::wstring ticketed = AppendLoginTicket(address); !ticketed.empty())
            address = std::move(ticketed);
    }
    // The trace log blanks the token and the ticket.
    TraceLogA("CMessageCenterMgr::OpenMsgCenterTab URL=[%s]", address);
    if (address.empty())
        return FALSE;
    // The tab and the page's server stay as they were.
    if (KeepOffServicePageOut(address))
        return TRUE;
    ServerRoot() = ServerOfServicePage(address);
    return Show(address, LoadHostCString(IDS_PERSONAL_HOMEPAGE));
}

BOOL CMessageCenterMgr::Show(const std::wstring& url, const std::wstring& title)
{
    if (m_tab.IsOpen())
    {
        ActivateTab();
        return m_tab.Navigate(url);
    }
    return OpenInNewTabOrBrowser(url, [&] { return CreateHtmlTab(url, title); });
}

BOOL CMessageCenterMgr::CreateHtmlTab(const std::wstring& url, const std::wstring& title)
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
    m_tab.Create(url, title, TabIcon::MessageCenter, callbacks);
    m_strTabUrl = url;
    return TRUE;
}

void CMessageCenterMgr::ShowInTab(const std::wstring& url)
{
    if (KeepOffServicePageOut(url))
        return;
    if (m_tab.IsOpen())
    {
        ServerRoot() = ServerOfServicePage(url);
        ActivateTab();
        m_tab.Navigate(url);
    }
    else
    {
        OpenMsgCenterTab(url, L"");
    }
}

int CMessageCenterMgr::ActivateTab() const
{
    m_tab.Activate();
    return 1;
}

void CMessageCenterMgr::Refresh()
{
    ServerRoot() = ServerOfServicePage(m_strTabUrl);
    ActivateTab();
    m_tab.Navigate(m_strTabUrl);
}

int CMessageCenterMgr::OnOpenDocFromPage(void*, int, const wchar_t* url, int* handled)
{
    const std::wstring address = TextOrEmpty(url);
    // These tabs answer script calls: a page off the service never shows in them, whatever its link asks for.
    if (KeepOffServicePageOut(address))
    {
        if (handled)
            *handled = 1;
        return 1;
    }
    const LinkRequest request = ReadLink(address);
    for (const LinkKind& kind : LinkKinds)
    {
        if (!EqualsIgnoringCase(request.openType, kind.openType))
            continue;
        kind.open(address, request);
        if (handled)
            *handled = 1;
        return 1;
    }
    return 0;
}

int CMessageCenterMgr::OnLink(void* clientData, int reserved, const wchar_t* url, int* handled)
{
    const int taken = OnOpenDocFromPage(clientData, reserved, url, handled);
    // The tab goes to that page of the service, which may be another server's.
    if (!taken)
        GetInstance().ServerRoot() = ServerOfServicePage(TextOrEmpty(url));
    return taken;
}

void CMessageCenterMgr::OnTabCreated(void*, HWND viewWindow)
{
    GetInstance().m_tab.OnCreated(viewWindow);
}

void CMessageCenterMgr::OnTabClosed(void*, HWND)
{
    CMessageCenterMgr& manager = GetInstance();
    manager.m_tab.OnClosed();
    manager.m_strTabUrl.clear();
}

void ShowUserProfileTabEntry(const wchar_t* domain)
{
    CMessageCenterMgr::GetInstance().ShowUserProfileTab(TextOrEmpty(domain));
}
