/*
 * Shows the real modal dialog and answers it from a timer callback, which leaves the window and
 * the text it found in two globals for the test to check.
 */
#include "res/DialogIds.h"
#include "tests/support/PluginTest.h"
#include "ui/NoOwnerDlg.h"

namespace
{
std::wstring g_text;
HWND g_dialog = nullptr;

void CALLBACK AnswerClone(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    g_dialog = FindWindowW(L"#32770", L"Lumora PDF Editor");
    wchar_t text[512]{};
    GetDlgItemTextW(g_dialog, IDC_NO_OWNER_TEXT, text, 512);
    g_text = text;
    SendMessageW(GetDlgItem(g_dialog, IDOK), BM_CLICK, 0, 0);
}

class NoOwnerDialog : public PluginTest
{
};

TEST_F(NoOwnerDialog, AsksUnderTheHostsTitleAndClonesOnItsFirstButton)
{
    Load();
    // Set before DoModal, which blocks: the dialog's own message loop delivers the timer, and the
    // click on IDOK ends that loop.
    SetTimer(nullptr, 0, 0, AnswerClone);
    CNoOwnerDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(g_dialog, nullptr);
    EXPECT_THAT(g_text, StartsWith(L"You cannot initiate a review of the current document because it has no owner."));
}
} // namespace
