#include "core/TabOrBrowserDlg.h"

#include "base/HostFacts.h"
#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/MessageBoxes.h"
#include "base/Text.h"
#include "base/TipReg.h"
#include "core/GlobalHandler.h"
#include "core/UsageChoice.h"
#include "res/DialogIds.h"
#include "res/PictureIds.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostUi.h"
#include "win/ModuleState.h"

#include <array>

namespace
{
// In the order of the radio group, whose index is the choice.
constexpr std::array ChoiceButtons{IDC_TAB_OR_BROWSER_TAB, IDC_TAB_OR_BROWSER_BROWSER};
constexpr int TabChoice = 0;
constexpr int BrowserChoice = 1;

void ShowPicture(CPNGStatic& picture, int resourceId)
{
    picture.m_nMode = CPNGStatic::PictureOnly;
    picture.m_bStretch = true;
    picture.m_nResID = resourceId;
}
} // namespace

CTabOrBrowserDlg::CTabOrBrowserDlg(HWND parent, int choice) : Dialog(IDD_TAB_OR_BROWSER, parent), m_nChoice(choice) {}

bool CTabOrBrowserDlg::OnInitDialog()
{
    HostLangLocalizeDialog(g_hLangRes.load(), Handle(), TemplateId());
    HostUiThemeDialog(Handle());
    SetWindowTextW(Handle(), AskText(HostAppGetTitle).c_str());

    ShowPicture(m_picTab, IDB_PAGES_IN_TAB);
    ShowPicture(m_picBrowser, IDB_PAGES_IN_BROWSER);
    m_bRemember = true;
    if (const HWND sentence = GetDlgItem(Handle(), IDC_TAB_OR_BROWSER_TEXT))
    {
        const std::wstring text = FillPlaceholders(LoadHostCString(IDS_TAB_OR_BROWSER_QUESTION), {GetAppNameW()});
        SetWindowTextW(sentence, text.c_str());
    }
    ShowChoice();
    return true;
}

void CTabOrBrowserDlg::ShowChoice() const
{
    for (size_t index = 0; index < ChoiceButtons.size(); ++index)
    {
        const bool checked = m_nChoice >= 0 && static_cast<size_t>(m_nChoice) == index;
        CheckDlgButton(Handle(), ChoiceButtons[index], checked ? BST_CHECKED : BST_UNCHECKED);
    }
    CheckDlgButton(Handle(), IDC_TAB_OR_BROWSER_REMEMBER, m_bRemember ? BST_CHECKED : BST_UNCHECKED);
}

void CTabOrBrowserDlg::ReadChoice()
{
    m_nChoice = -1;
    for (size_t index = 0; index < ChoiceButtons.size(); ++index)
    {
        if (IsDlgButtonChecked(Handle(), ChoiceButtons[index]) == BST_CHECKED)
            m_nChoice = static_cast<int>(index);
    }
    m_bRemember = IsDlgButtonChecked(Handle(), IDC_TAB_OR_BROWSER_REMEMBER) == BST_CHECKED;
}

void CTabOrBrowserDlg::OnOK()
{
    ReadChoice();
    // Neither button counts as the browser, as it does for the caller.
    HostAppRecordUsageChoice(m_nChoice == TabChoice ? UsageChoice::PagesInTab : UsageChoice::PagesInBrowser, "", "");
    EndDialog(IDOK);
}

void CTabOrBrowserDlg::OnCancel()
{
    ReadChoice();
    m_nChoice = TabChoice;
    EndDialog(IDCANCEL);
}

LRESULT CTabOrBrowserDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COMMAND:
        if (lParam == 0 || HIWORD(wParam) == BN_CLICKED)
        {
            if (LOWORD(wParam) == IDOK)
            {
                OnOK();
                return 0;
            }
            if (LOWORD(wParam) == IDCANCEL)
            {
                OnCancel();
                return 0;
            }
        }
        break;
    // The caption's close button and Escape cancel too.
    case WM_CLOSE:
        OnCancel();
        return 0;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlID == IDC_TAB_OR_BROWSER_TAB_PICTURE)
            m_picTab.DrawItem(item);
        else if (item.CtlID == IDC_TAB_OR_BROWSER_BROWSER_PICTURE)
            m_picBrowser.DrawItem(item);
        else
            break;
        return TRUE;
    }
    default:
        break;
    }
    return Dialog::OnMessage(message, wParam, lParam);
}

int CGlobalHandler::SelectTabOrBrowser()
{
    const CVeltraTipReg flags;
    const int stored = static_cast<int>(flags.Read(UserFlag::SelTabOrBrowser).value_or(0));
    if (flags.Read(UserFlag::NotPromptSelTabOrBrowser) == 1u)
        return stored;

    const ModuleState moduleState;
    CTabOrBrowserDlg dialog(GetParentWindow(), stored);
    // A question that could not be asked stores nothing, so that it is asked again.
    if (dialog.DoModal() == -1)
        return stored != TabChoice ? BrowserChoice : TabChoice;
    const int result = dialog.m_nChoice != TabChoice ? BrowserChoice : TabChoice;
    if (dialog.m_bRemember)
    {
        flags.Write(UserFlag::NotPromptSelTabOrBrowser, 1);
        flags.Write(UserFlag::SelTabOrBrowser, static_cast<DWORD>(result));
    }
    return result;
}
