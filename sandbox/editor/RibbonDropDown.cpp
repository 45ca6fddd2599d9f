#include "sandbox/editor/RibbonDropDown.h"

#include "sandbox/editor/Editor.h"
#include "sandbox/editor/Ribbon.h"

namespace sandbox
{
namespace
{
auto& ObjectOf(auto handle)
{
    return TheEditor().handles[handle];
}

std::string NameOf(RibbonButton button)
{
    return ObjectOf(ObjectOf(button).element).name;
}

bool IsButtonDown(WPARAM message)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

bool IsWithin(HWND window, HWND ancestor)
{
    return ancestor && (window == ancestor || IsChild(ancestor, window));
}
} // namespace

RibbonDropDown::~RibbonDropDown()
{
    Close();
}

HWND RibbonDropDown::Window() const
{
    return m_button ? ObjectOf(m_button).popup : nullptr;
}

void RibbonDropDown::Show(RibbonButton button)
{
    const HWND popup = ObjectOf(button).popup;
    if (!popup || !IsWindow(popup))
        return;
    if (m_button && m_button != button)
        Close();

    const RibbonStrip& strip = TheEditor().frame.Ribbon();
    const RECT place = strip.PlaceOf(ObjectOf(button).element).value_or(RECT{0, 0, 0, RibbonStrip::Height});
    RECT size{};
    GetWindowRect(popup, &size);
    // Under the button, its right edge at the button's when the button is at the right, as the bar's buttons are.
    POINT at{place.right - (size.right - size.left), place.bottom};
    if (at.x < 0)
        at.x = place.left;
    ClientToScreen(strip.Handle(), &at);
    SetWindowPos(popup, HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    SetActiveWindow(popup);

    if (m_button == button)
        return;
    m_button = button;
    m_clickHook.Reset(SetWindowsHookExW(WH_MOUSE, WatchClicks, nullptr, GetCurrentThreadId()));
    TheEditor().events.Emit("drop-down " + NameOf(button) + " shown");
}

void RibbonDropDown::Close()
{
    const RibbonButton button = std::exchange(m_button, nullptr);
    if (!button)
        return;
    m_clickHook.Reset();
    if (const HWND popup = std::exchange(ObjectOf(button).popup, nullptr); popup && IsWindow(popup))
        DestroyWindow(popup);
    TheEditor().events.Emit("drop-down " + NameOf(button) + " closed");
}

// The ribbon decides about its own clicks; the drop-down goes once the click has been handled.
LRESULT CALLBACK RibbonDropDown::WatchClicks(int code, WPARAM message, LPARAM details)
{
    if (code == HC_ACTION && IsButtonDown(message))
    {
        const HWND target = reinterpret_cast<const MOUSEHOOKSTRUCT*>(details)->hwnd;
        const HWND strip = TheEditor().frame.Ribbon().Handle();
        if (!IsWithin(target, TheEditor().dropDown.Window()) && !IsWithin(target, strip))
            PostMessageW(strip, RibbonStrip::WM_CLOSE_DROP_DOWN, 0, 0);
    }
    return CallNextHookEx(nullptr, code, message, details);
}
} // namespace sandbox
