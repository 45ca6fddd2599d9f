#include "ui/TooltipWnd.h"

#include "base/HostResources.h"
#include "localservice/TrackerWnd.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostLanguage.h"
#include "sdk/HostRibbon.h"
#include "win/Guard.h"
#include "win/ModuleState.h"
#include "win/Screen.h"

namespace
{
constexpr wchar_t ClassName[] = L"VeltraTooltipWnd";

constexpr COLORREF Background = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF Border = RGB(0x99, 0x33, 0x99);
constexpr SIZE BorderSize{1, 1};
constexpr float MaxTextWidth = 280.0f; // at 96 dots per inch

std::wstring StyleSheet(const std::wstring& fontFace)
{
    return L"body {font-size: 12pt; color:#333333; font-family:" + fontFace +
           L"; margin:0}\r\n"
           L"a:link {text-decoration:none; color:#0099ff}\r\n"
           L"a:hover {text-decoration:underline; color:#0099ff}\r\n";
}

// The face of the host's user-interface font.
std::wstring HostFontFace()
{
    LOGFONTW font{};
    HostLangScaleForDpi(&font);
    return std::wstring(font.lfFaceName, wcsnlen(font.lfFaceName, LF_FACESIZE));
}

// The bottom-left corner of the user button on the screen.
POINT UserButtonCorner()
{
    const RibbonBar bar = HostAppGetRibbonBar(nullptr);
    const RibbonElement button = bar ? HostRibbonFindElement(bar, "", "", UserButtonName) : nullptr;
    if (!button)
        return {0, 0};
    RECT place{};
    HostRibbonGetElementRect(button, &place);
    return {place.left, place.bottom};
}

void PostToTimersWindow(HWND window, UINT_PTR timer, UINT message)
{
    KillTimer(window, timer);
    PostMessageW(window, message, 0, 0);
}
} // namespace

bool CTooltipWnd::Create()
{
    if (!Window::Create({.className = ClassName, .style = WS_CHILD, .parent = HostAppGetMainWindow()}))
        return false;
    return m_tip.Create(Handle());
}

void CTooltipWnd::ShowTip()
{
    m_tip.SetBackground(Background);
    m_tip.SetBorder(Border, BorderSize);
    m_tip.SetMaxTipWidth(static_cast<int>(MaxTextWidth * static_cast<float>(GetScreenDpi()) / 96.0f));
    m_tip.SetStyleSheet(StyleSheet(HostFontFace()));
    m_tip.SetNotify(Handle(), WM_TOOLTIP_HIDE);
    m_tip.SetOwner(HostAppGetMainFrameWindow());
    AnchorToUserButton();
    SetTimer(Handle(), HideTimer, ShownForMs, HideTimerProc);
}

void CTooltipWnd::AnchorToUserButton()
{
    m_tip.ShowAt(GetTipHtml(), UserButtonCorner());
}

void CALLBACK CTooltipWnd::ShowTimerProc(HWND window, UINT, UINT_PTR timer, DWORD)
{
    Guard("CTooltipWnd::ShowTimerProc", [&] { PostToTimersWindow(window, timer, WM_TOOLTIP_SHOW); });
}

void CALLBACK CTooltipWnd::HideTimerProc(HWND window, UINT, UINT_PTR timer, DWORD)
{
    Guard("CTooltipWnd::HideTimerProc", [&] { PostToTimersWindow(window, timer, WM_TOOLTIP_HIDE); });
}

std::wstring CTooltipWnd::GetTipHtml() const
{
    return LoadHostCString(IDS_PERSON_TOOLTIP) + L"<br><br><b><a msg=\"1\">" + LoadHostCString(IDS_HIDE) + L"</a></b>";
}

LRESULT CTooltipWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_TOOLTIP_SHOW:
        return OnShowTip();
    case WM_TOOLTIP_HIDE:
        return OnHideTip();
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

LRESULT CTooltipWnd::OnShowTip()
{
    const ModuleState moduleState;
    if (m_tip.Handle())
    {
        m_bShown = true;
        ShowTip();
    }
    return 0;
}

LRESULT CTooltipWnd::OnHideTip()
{
    if (m_tip.Handle())
    {
        m_bShown = false;
        m_tip.Hide();
        // A click on "Hide" comes before the timer, which would otherwise cut the next showing short.
        KillTimer(Handle(), HideTimer);
    }
    if (GoesOnceHidden())
        PostTrackerMessage(WM_TRACKER_DESTROY_TOOLTIP);
    return 0;
}
