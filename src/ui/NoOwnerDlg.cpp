#include "ui/NoOwnerDlg.h"

#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/MessageBoxes.h"
#include "res/DialogIds.h"
#include "res/PictureIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostUi.h"
#include "ui/PNGStatic.h"
#include "win/ModuleState.h"
#include "win/PaintDC.h"

namespace
{
// Where the picture goes, left of the sentence.
constexpr int PictureLeft = 20;
constexpr int PictureTop = 30;
} // namespace

// Over the frame, so that the editor cannot start the command again while the question is up.
CNoOwnerDlg::CNoOwnerDlg() : Dialog(IDD_NO_OWNER, GetParentWindow()) {}

bool CNoOwnerDlg::OnInitDialog()
{
    HostLangLocalizeDialog(g_hLangRes.load(), Handle(), TemplateId());
    HostUiThemeDialog(Handle());
    SetWindowTextW(Handle(), AskText(HostAppGetTitle).c_str());
    return true;
}

LRESULT CNoOwnerDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return Dialog::OnMessage(message, wParam, lParam);

    if (const PaintDC dc(Handle()); dc)
    {
        RECT client{};
        GetClientRect(Handle(), &client);
        const ModuleState moduleState;
        // Without the picture the dialog still asks its question.
        DrawBlendedPicture(dc.Get(), IDB_NO_OWNER, client.left + PictureLeft, client.top + PictureTop);
    }
    return 0;
}
