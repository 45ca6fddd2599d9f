#include "ui/DlgOpenNotification.h"

#include "base/Text.h"
#include "res/DialogIds.h"
#include "sdk/HostRibbon.h"
#include "service/ServiceUrls.h"
#include "ui/OpenLink.h"
#include "ui/RibbonPainter.h"
#include "win/Guard.h"
#include "win/Screen.h"

namespace
{
constexpr wchar_t EscapeCharacter = 27;

// The decimal number at the start of the value; 0 for anything else, and for what no screen could show.
int SideOf(const std::wstring& value)
{
    const int side = LeadingNumber(WideToUtf8String(value));
    return side > 0 && side <= LargestScreenSide ? side : 0;
}

} // namespace

CDlgOpenNotification::CDlgOpenNotification()
    : CHtmlPageDlg(IDD_NOTIFICATION_PANEL, nullptr, {ServerText{}}, Guarded<BrowserCommandHandler>,
                   Guarded<OpenLinkCallback, 0>)
{
}

bool CDlgOpenNotification::Create(const std::wstring& pageUrl, const std::wstring& domain)
{
    if (Handle())
        return false;
    m_strPageUrl = pageUrl;
    Context().view = ServerText{domain};
    return CreateModeless(nullptr);
}

void CDlgOpenNotification::PlaceWindow()
{
    if (m_nWidth == 0 || m_nHeight == 0)
        return;
    // The host places the drop-down under its button; this gives only its size.
    SetWindowPos(Handle(), nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

bool CDlgOpenNotification::PreTranslateMessage(MSG& message)
{
    // The page's own keys first; Enter never ends the panel.
    if (CHtmlPageDlg::PreTranslateMessage(message))
        return true;
    if (message.message == WM_CHAR && message.wParam == EscapeCharacter)
    {
        CloseNotificationDropDown();
        return true;
    }
    return false;
}

LRESULT CDlgOpenNotification::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The window is the host's drop-down: only the host ends it, and is asked to.
    const bool cancels = message == WM_CLOSE || (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL);
    if (cancels)
    {
        CloseNotificationDropDown();
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK)
        return 0;
    return CHtmlPageDlg::OnMessage(message, wParam, lParam);
}

SIZE NotificationPanelSize(const std::wstring& pageUrl, int dpi)
{
    int width = 0;
    int height = 0;
    // Later pairs win.
    for (const auto& [key, value] : ParseUrlQuery(pageUrl))
    {
        if (key == L"w")
            width = SideOf(value);
        else if (key == L"h")
            height = SideOf(value);
    }
    return {ScaleToDpi(width, dpi), ScaleToDpi(height, dpi)};
}

void CloseNotificationDropDown()
{
    const RibbonBar bar = HostAppGetRibbonBar(nullptr);
    const RibbonElement element = bar ? HostRibbonFindElement(bar, "", "", NotificationButtonName) : nullptr;
    if (const RibbonButton button = element ? HostRibbonGetButton(element) : nullptr)
        HostRibbonButtonClosePopup(button);
}
