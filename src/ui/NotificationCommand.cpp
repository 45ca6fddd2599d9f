#include "base/QueryValues.h"
#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "res/StringIds.h"
#include "service/CloudLogin.h"
#include "service/MethodManager.h"
#include "service/ServiceUrls.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainAccess.h"
#include "ui/DlgOpenNotification.h"
#include "ui/UiEventHandler.h"
#include "win/ModuleState.h"
#include "win/Screen.h"

#include <memory>
#include <string>

namespace
{
// The one panel of the process, made by the first click and kept; the user-interface thread's.
std::unique_ptr<CDlgOpenNotification> g_pNotificationPanel;

// The page for the one server that the user is signed in to, with a login ticket; empty when there is none. The
// ticket is never logged.
std::wstring SignedInPageUrl(const std::wstring& domain, std::wstring& logged)
{
    const std::optional<std::wstring> pageTemplate =
        CVeltraServerManager::GetWebServiceURLByDomain(domain, PageKey::Notifications);
    if (!pageTemplate)
        return {};
    const std::string token = GetDomainUserToken(domain);
    if (token.empty())
        return {};
    const std::string email = GetDomainUserEmail(domain);

    logged = FillAddressTemplate(*pageTemplate, {L""});
    return AddLoginTicket(logged, domain, MultiByteToWideString(token), MultiByteToWideString(email));
}

// Where the user chooses among several servers; no ticket belongs to it.
std::wstring SwitchPageUrl()
{
    return CVeltraServerManager::GetWebServiceURLByHost(GetRecordEndPointText(), PageKey::NotificationSwitch)
        .value_or(L"");
}

// Makes the panel's window for the page unless it is open; an open panel keeps its page.
CDlgOpenNotification& OpenPanel(const std::wstring& pageUrl, const std::wstring& domain)
{
    if (!g_pNotificationPanel)
        g_pNotificationPanel = std::make_unique<CDlgOpenNotification>();
    CDlgOpenNotification& panel = *g_pNotificationPanel;
    if (!panel.Handle())
    {
        const SIZE size = NotificationPanelSize(pageUrl, GetScreenDpi());
        panel.m_nWidth = static_cast<int>(size.cx);
        panel.m_nHeight = static_cast<int>(size.cy);
        panel.Create(pageUrl, domain);
    }
    return panel;
}
} // namespace

void CUserUIEventHandler::OnClickedOpenNotification(RibbonElement element)
{
    if (!IsBrowserPluginReady(TRUE) || !IsLoginPluginReady())
        return;

    const int serverCount = CCloudLogin::GetServerCount();
    std::wstring domain = CVeltraServerManager::GetCurrentDomain();
    bool oneServer = serverCount == 1;
    if (serverCount != 0)
    {
        TraceLogW(L"CUserUIEventHandler::OnClickedOpenNotification Default wsDomain=[%s]", domain);
    }
    else
    {
        // No server is known yet: the user signs in to the record end point's, and the panel is for that one.
        if (domain.empty())
            domain = GetRecordEndPointText();
        if (!GetActiveDocLoginState(domain, 0))
            return;
        TraceLogW(L"CUserUIEventHandler::OnClickedOpenNotification SignInEx wsDomain=[%s]", domain);
        oneServer = true;
    }

    std::wstring logged;
    const std::wstring pageUrl = oneServer ? SignedInPageUrl(domain, logged) : (logged = SwitchPageUrl());
    TraceLogW(L"CUserUIEventHandler::OnClickedOpenNotification URL=[%s]", logged);
    if (pageUrl.empty())
        return;

    const ModuleState moduleState;
    const CDlgOpenNotification& panel = OpenPanel(pageUrl, domain);
    if (const RibbonButton button = element && panel.Handle() ? HostRibbonGetButton(element) : nullptr)
        HostRibbonButtonSetPopup(button, panel.Handle());
}

void CUserUIEventHandler::DestroyNotificationPanel()
{
    if (g_pNotificationPanel)
        g_pNotificationPanel->Destroy();
}
