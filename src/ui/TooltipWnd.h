#pragma once

#include "win/HtmlTooltip.h"
#include "win/Window.h"

#include <string>

// What the tooltip window takes, always posted, so that a timer never draws.
inline constexpr UINT WM_TOOLTIP_HIDE = WM_USER + 2002; // also the notice of the "Hide" link
inline constexpr UINT WM_TOOLTIP_SHOW = WM_USER + 2003;

// The host's user button on the ribbon, which the tooltips point at.
inline constexpr char UserButtonName[] = "KelvaneCloud_Tabbar_ID_User";

// A hidden window over the host's main window that holds an HTML tip under the host's user button: the person
// tooltip, which tells a first-time user where the personal homepage is. For the user-interface thread.
class CTooltipWnd : public Window
{
public:
    static constexpr UINT_PTR ShowTimer = 11;
    static constexpr UINT ShowDelayMs = 4000;
    static constexpr UINT_PTR HideTimer = 10;
    static constexpr UINT ShownForMs = 8000;

    // The window and its tip, both hidden. False when either could not be made; the tip then never shows.
    bool Create();

    // Styles the tip and shows it under the user button for a while.
    void ShowTip();

    // Shows the tip under the user button again, where the button now is; at the screen's corner without one.
    void AnchorToUserButton();

    // Kill their timer, and post the show or the hide to the window.
    static void CALLBACK ShowTimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);
    static void CALLBACK HideTimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);

    const HtmlTooltip& Tip() const { return m_tip; }

    bool m_bShown = false;

protected:
    virtual std::wstring GetTipHtml() const;

    // The person tooltip is shown once; the tracker window deletes it once it has hidden.
    virtual bool GoesOnceHidden() const { return true; }

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnShowTip();
    LRESULT OnHideTip();

    HtmlTooltip m_tip;
};
