#include "core/PreferencePage.h"

#include "base/HostFacts.h"
#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/Policies.h"
#include "base/Text.h"
#include "base/TipReg.h"
#include "core/GlobalHandler.h"
#include "core/UsageChoice.h"
#include "res/DialogIds.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "win/Guard.h"
#include "win/ModuleState.h"

#include <array>

namespace
{
constexpr std::array WebPageButtons{IDC_PREF_PAGES_IN_HOST, IDC_PREF_PAGES_IN_BROWSER};

bool Locks(const wchar_t* policy)
{
    return LookUpPolicyValue(policy) == 1u;
}

int StoredOr(const CVeltraTipReg& flags, const wchar_t* name, int fallback)
{
    const std::optional<DWORD> stored = flags.Read(name);
    return stored ? static_cast<int>(*stored) : fallback;
}

RECT PlaceInParent(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

CGlobalHandler* HandlerOf(void* clientData)
{
    return static_cast<CGlobalHandler*>(clientData);
}

void PrefPage_GetTitle(void*, WideString title)
{
    LoadHostString(IDS_PREFERENCE_PAGE_TITLE, title);
}

void PrefPage_Create(void* clientData, HWND host)
{
    CGlobalHandler* const handler = HandlerOf(clientData);
    if (!handler)
        return;
    const ModuleState moduleState;
    if (!handler->m_pPreferencePage)
        handler->m_pPreferencePage = std::make_unique<CPreferenceVeltraDlg>();
    CPreferenceVeltraDlg& page = *handler->m_pPreferencePage;
    // A host that asks again before it destroyed the last one gets a page that has read the settings anew.
    page.Destroy();
    if (!page.CreateChild(host))
        return;
    HostAppSetPreferencePageWindow(host, page.Handle(), LoadHostCString(IDS_PREFERENCE_PAGE_TITLE).c_str());
}

void PrefPage_Destroy(void* clientData)
{
    CGlobalHandler* const handler = HandlerOf(clientData);
    if (!handler || !handler->m_pPreferencePage || !handler->m_pPreferencePage->Handle())
        return;
    const ModuleState moduleState;
    handler->m_pPreferencePage.reset();
}

void PrefPage_Apply(void* clientData)
{
    CGlobalHandler* const handler = HandlerOf(clientData);
    if (!handler || !handler->m_pPreferencePage || !handler->m_pPreferencePage->Handle())
        return;
    const ModuleState moduleState;
    handler->m_pPreferencePage->SaveSettings();
}
} // namespace

// The host gives the page its parent when it makes the window.
CPreferenceVeltraDlg::CPreferenceVeltraDlg() : Dialog(IDD_PREFERENCE_PAGE, nullptr) {}

bool CPreferenceVeltraDlg::OnInitDialog()
{
    HostLangLocalizeDialog(g_hLangRes.load(), Handle(), TemplateId());
    HostUiThemeDialog(Handle());
    LoadSettings();
    ShowSettings();
    if (const HWND inHost = GetDlgItem(Handle(), IDC_PREF_PAGES_IN_HOST))
    {
        const int textId = IsLumora() ? IDS_OPEN_PAGES_IN_EDITOR : IDS_OPEN_PAGES_IN_READER;
        SetWindowTextW(inHost, FillPlaceholders(LoadHostCString(textId), {AskText(HostAppGetTitle)}).c_str());
    }
    if (!IsLumora())
        PlaceAutoConvertAlone();
    return true;
}

void CPreferenceVeltraDlg::ReadPolicyLocks()
{
    m_bAutoConvertLocked = false;
    m_bOfficeAutoConvertLocked = false;
    if (Locks(Policy::ForbidAutoConvert))
    {
        m_bAutoConvertLocked = true;
        m_bOfficeAutoConvertLocked = true;
        m_nAutoConvert = 0;
        m_nOfficeAutoConvert = 0;
    }
    if (Locks(Policy::ForbidOfficeAutoConvert))
    {
        m_bOfficeAutoConvertLocked = true;
        m_nOfficeAutoConvert = 0;
    }
}

void CPreferenceVeltraDlg::LoadSettings()
{
    ReadPolicyLocks();
    const CVeltraTipReg flags;
    m_nAutoConvert = m_bAutoConvertLocked ? 0 : StoredOr(flags, UserFlag::AutoConvert, 0);
    m_nOfficeAutoConvert = m_bOfficeAutoConvertLocked ? 0 : StoredOr(flags, UserFlag::OfficeAutoConvert, 0);
    m_nWebPageMode = StoredOr(flags, UserFlag::SelTabOrBrowser, 0);
    m_nAllowRegisterNewVersion = StoredOr(flags, UserFlag::AllowRegisterNewVersion, 1);
    m_nAllowStartReview = StoredOr(flags, UserFlag::AllowStartReview, 0);
}

void CPreferenceVeltraDlg::ShowSettings() const
{
    for (size_t index = 0; index < WebPageButtons.size(); ++index)
        SetChecked(WebPageButtons[index], static_cast<size_t>(m_nWebPageMode) == index);

    EnableWindow(GetDlgItem(Handle(), IDC_PREF_AUTO_CONVERT), !m_bAutoConvertLocked);
    EnableWindow(GetDlgItem(Handle(), IDC_PREF_OFFICE_AUTO_CONVERT), !m_bOfficeAutoConvertLocked);

    SetChecked(IDC_PREF_AUTO_CONVERT, m_nAutoConvert == 1);
    SetChecked(IDC_PREF_OFFICE_AUTO_CONVERT, m_nOfficeAutoConvert == 1);
    SetChecked(IDC_PREF_ALLOW_REGISTER_NEW_VERSION, m_nAllowRegisterNewVersion == 1);
    SetChecked(IDC_PREF_ALLOW_START_REVIEW, m_nAllowStartReview == 1);
}

// A host without Office conversion has one box, halfway between the places of the two.
void CPreferenceVeltraDlg::PlaceAutoConvertAlone() const
{
    const HWND office = GetDlgItem(Handle(), IDC_PREF_OFFICE_AUTO_CONVERT);
    const HWND autoConvert = GetDlgItem(Handle(), IDC_PREF_AUTO_CONVERT);
    if (!office || !autoConvert)
        return;
    ShowWindow(office, SW_HIDE);
    const RECT officePlace = PlaceInParent(office);
    const RECT place = PlaceInParent(autoConvert);
    SetWindowPos(autoConvert, nullptr, place.left, place.top + (officePlace.top - place.top) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPreferenceVeltraDlg::SaveSettings()
{
    const CVeltraTipReg flags;
    m_nAutoConvert = IsChecked(IDC_PREF_AUTO_CONVERT);
    flags.Write(UserFlag::AutoConvert, m_nAutoConvert);
    flags.Write(UserFlag::OfficeAutoConvert, IsChecked(IDC_PREF_OFFICE_AUTO_CONVERT));
    flags.Write(UserFlag::HasPopupSettingDlg, 1);
    flags.Write(UserFlag::AllowRegisterNewVersion, IsChecked(IDC_PREF_ALLOW_REGISTER_NEW_VERSION));
    flags.Write(UserFlag::AllowStartReview, IsChecked(IDC_PREF_ALLOW_START_REVIEW));
    // With neither button checked that is -1, which shows neither again the next time.
    m_nWebPageMode = WebPageModeShown();
    flags.Write(UserFlag::SelTabOrBrowser, static_cast<DWORD>(m_nWebPageMode));

    HostAppRecordUsageChoice(m_nWebPageMode == 0 ? UsageChoice::PagesInTab : UsageChoice::PagesInBrowser, "", "");
    HostAppRecordUsageChoice(UsageChoice::UseVeltraFormat, "", "");
}

void CPreferenceVeltraDlg::OnClickAutoConvert() const
{
    if (!IsChecked(IDC_PREF_AUTO_CONVERT))
        SetChecked(IDC_PREF_OFFICE_AUTO_CONVERT, false);
}

void CPreferenceVeltraDlg::OnClickOfficeAutoConvert() const
{
    if (IsChecked(IDC_PREF_OFFICE_AUTO_CONVERT))
        SetChecked(IDC_PREF_AUTO_CONVERT, true);
}

LRESULT CPreferenceVeltraDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_PREF_AUTO_CONVERT:
            OnClickAutoConvert();
            return 0;
        case IDC_PREF_OFFICE_AUTO_CONVERT:
            OnClickOfficeAutoConvert();
            return 0;
        default:
            break;
        }
    }
    return Dialog::OnMessage(message, wParam, lParam);
}

bool CPreferenceVeltraDlg::IsChecked(int id) const
{
    return IsDlgButtonChecked(Handle(), id) == BST_CHECKED;
}

void CPreferenceVeltraDlg::SetChecked(int id, bool checked) const
{
    CheckDlgButton(Handle(), id, checked ? BST_CHECKED : BST_UNCHECKED);
}

int CPreferenceVeltraDlg::WebPageModeShown() const
{
    for (size_t index = 0; index < WebPageButtons.size(); ++index)
    {
        if (IsChecked(WebPageButtons[index]))
            return static_cast<int>(index);
    }
    return -1;
}

KR_PreferencePageCallbacksRec MakePreferencePageCallbacks(CGlobalHandler* handler)
{
    return {.clientData = handler,
            .create = Guarded<PrefPage_Create>,
            .destroy = Guarded<PrefPage_Destroy>,
            .apply = Guarded<PrefPage_Apply>,
            .getTitle = Guarded<PrefPage_GetTitle>};
}
