#include "core/ServicePages.h"

#include "base/HostFacts.h"
#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/MessageBoxes.h"
#include "base/Text.h"
#include "base/TipReg.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "res/StringIds.h"
#include "service/CloudLogin.h"
#include "service/MethodManager.h"
#include "service/ServiceUrls.h"
#include "service/VeltraServerManager.h"
#include "tracking/CollectFilter.h"
#include "ui/DocSearchBrowserDlg.h"
#include "win/Module.h"
#include "win/ModuleState.h"
#include "win/Screen.h"

#include <optional>

namespace
{

struct PageFacts
{
    const char* key;
    const wchar_t* file; // below the host's folder of pages in the user's language
    int width;           // of the host's copy
    int height;
};

constexpr PageFacts PageFactsOf(ServicePage page)
{
    return page == ServicePage::Settings ? PageFacts{PageKey::Settings, L"\\welcome\\setting.html", 680, 549}
                                         : PageFacts{PageKey::SignIn, L"\\welcome\\proceed.html", 560, 355};
}

// The number that the query gives for a key, compared exactly; 0 when it has none.
int QueryNumber(const QueryPairs& query, std::wstring_view key)
{
    for (const auto& [name, value] : query)
    {
        if (name == key)
            return LeadingNumber(WideToMultiByteString(value));
    }
    return 0;
}

std::optional<std::wstring> AskServiceAddress(const std::wstring& domain, const char* key)
{
    // Without a domain, the record end point is a server address rather than a domain.
    if (domain.empty())
        return CVeltraServerManager::GetWebServiceURLByHost(GetRecordEndPointText(), key);
    return CVeltraServerManager::GetWebServiceURLByDomain(domain, key);
}

// A page dialog over the main frame, sized for this screen.
void PreparePageDialog(CDocSearchBrowserDlg& dialog, const PagePlacement& placement, std::wstring title)
{
    const int dpi = GetScreenDpi();
    dialog.m_nWidth = ScaleToDpi(placement.width, dpi);
    dialog.m_nHeight = ScaleToDpi(placement.height, dpi);
    dialog.m_strTitle = std::move(title);
    dialog.SetUrl(placement.url);
}

std::wstring HostTitle()
{
    return AskText(HostAppGetTitle);
}
} // namespace

PagePlacement PlaceByQuery(const std::wstring& url)
{
    const QueryPairs query = ParseUrlQuery(url);
    return {WideToMultiByteString(url), QueryNumber(query, L"w"), QueryNumber(query, L"h")};
}

PagePlacement FindServicePage(ServicePage page, const std::wstring& domain)
{
    const PageFacts facts = PageFactsOf(page);
    if (const std::wstring url = AskServiceAddress(domain, facts.key).value_or(L""); !url.empty())
        return PlaceByQuery(url);
    const std::wstring file = GetExecutableFolder() + L"\\Veltra\\" + GetUILanguage() + facts.file;
    return {WideToMultiByteString(file), facts.width, facts.height};
}

void RunPageDialogModally(CDocSearchBrowserDlg& dialog)
{
    dialog.DoModal();
}

void ShowSettingPage(const std::wstring& domain, const PageDialogRunner& run)
{
    TraceLogA("CGlobalHandler::ShowVeltraSettingDialog begin");
    if (!MatchCollectStrategy(domain, L"vTLCreate", L"PopupCollectTip"))
    {
        TraceLogA("CGlobalHandler::ShowVeltraSettingDialog End: BeCollectOperator not show");
        return;
    }
    const PagePlacement placement = FindServicePage(ServicePage::Settings, domain);
    TraceLogA("CGlobalHandler::ShowVeltraSettingDialog URL=[%s]", placement.url);

    const ModuleState moduleState;
    CDocSearchBrowserDlg dialog(GetParentWindow());
    PreparePageDialog(dialog, placement, HostTitle());
    run(dialog);

    // The settings page's sign-in choice is not taken: the sign-in page is offered on its own occasions.
    if (dialog.m_bAnswered)
    {
        const CVeltraTipReg flags;
        flags.SaveSettingChoice(dialog.m_bAutoSave, dialog.m_bShareUse);
        if (dialog.m_bDontShowAgain)
            flags.SetCanShowFlag(UserFlag::CanShowSettingDialog, true);
    }
    TraceLogA("CGlobalHandler::ShowVeltraSettingDialog End");
}

int ShowSignInPage(const std::wstring& domain, const std::string& loginType, const PageDialogRunner& run)
{
    TraceLogA("CGlobalHandler::ShowVeltraLogDialog begin Type=[%s]", loginType);
    // The page asks for it through the bridge while it is open.
    CGlobalHandler::GetInstance().m_strLoginType = loginType;
    const PagePlacement placement = FindServicePage(ServicePage::SignIn, domain);
    TraceLogA("CGlobalHandler::ShowVeltraLogDialog URL=[%s]", placement.url);

    const ModuleState moduleState;
    CDocSearchBrowserDlg dialog(GetParentWindow());
    PreparePageDialog(dialog, placement, HostTitle());
    run(dialog);

    if (!dialog.m_bAnswered)
    {
        TraceLogA("CGlobalHandler::ShowVeltraLogDialog End");
        return 0;
    }
    if (dialog.m_bDontShowAgain)
        CVeltraTipReg().SetCanShowFlag(UserFlag::CanShowSignInDialog, true);
    if (dialog.m_bSignIn)
    {
        if (!theApp.m_pCloudLogin || !theApp.m_pCloudLogin->IsPresent())
        {
            HostMessageBoxById(IDS_ACCOUNT_PLUGIN_REQUIRED, MB_OK, GetParentWindow());
            return 0;
        }
        const int signedIn = GetActiveDocLoginState(domain, 0);
        TraceLogA("CGlobalHandler::ShowVeltraLogDialog End: Login=[%d]", signedIn);
        return signedIn;
    }
    TraceLogA("CGlobalHandler::ShowVeltraLogDialog End");
    return 0;
}

void ShowAboutPage(const std::wstring& url, const PageDialogRunner& run)
{
    TraceLogA("CGlobalHandler::ShowvTLAboutDialog begin");
    const PagePlacement placement = PlaceByQuery(url);
    if (url.empty())
    {
        TraceLogA("CGlobalHandler::ShowvTLAboutDialog End: URL is empty");
        return;
    }
    TraceLogA("CGlobalHandler::ShowvTLAboutDialog URL=[%s]", placement.url);

    const ModuleState moduleState;
    CDocSearchBrowserDlg dialog(GetParentWindow());
    PreparePageDialog(dialog, placement, LoadHostCString(IDS_WELCOME_TITLE));
    run(dialog);

    // The about page's answer leaves the answered field alone.
    if (dialog.m_bDontShowAgain)
        CVeltraTipReg().SetCanShowFlag(UserFlag::CanShowAboutDialog, true);
    TraceLogA("CGlobalHandler::ShowvTLAboutDialog End");
}

void CGlobalHandler::ShowVeltraSettingDialog(const std::wstring& domain)
{
    ShowSettingPage(domain, RunPageDialogModally);
}

int CGlobalHandler::ShowVeltraLogDialog(const std::wstring& domain, const std::string& loginType)
{
    return ShowSignInPage(domain, loginType, RunPageDialogModally);
}

void CGlobalHandler::ShowvTLAboutDialog(const std::wstring& url)
{
    ShowAboutPage(url, RunPageDialogModally);
}
