#include "ui/HtmlOpenMessageDlg.h"

#include "res/DialogIds.h"
#include "ui/OpenLink.h"
#include "win/Guard.h"

CHtmlOpenMessageDlg::CHtmlOpenMessageDlg(HWND parent)
    : CHtmlPageDlg(IDD_OPEN_MESSAGE, parent, {this}, Guarded<BrowserCloseWindowCommand>,
                   Guarded<FollowServiceLinksOnly, 0>)
{
}
