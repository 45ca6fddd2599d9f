#pragma once

#include "sdk/HostRibbon.h"
#include "win/Handle.h"

#include <windows.h>

namespace sandbox
{
// The drop-down of a ribbon button: the window that a plug-in gave the button, shown under it, one at a time. A
// click anywhere but in it or on the ribbon closes it, and so does the plug-in; the editor then destroys the window
// and the button has none until it is given another. Each change is an event "drop-down NAME shown" or "closed".
class RibbonDropDown
{
public:
    RibbonDropDown() = default;
    RibbonDropDown(const RibbonDropDown&) = delete;
    RibbonDropDown& operator=(const RibbonDropDown&) = delete;
    ~RibbonDropDown();

    // Shows the button's window, if it has one; another drop-down closes first.
    void Show(RibbonButton button);
    void Close();

    // Null while none is shown.
    RibbonButton Button() const { return m_button; }
    HWND Window() const;

private:
    static LRESULT CALLBACK WatchClicks(int code, WPARAM message, LPARAM details);

    RibbonButton m_button = nullptr;
    UniqueHandle<HHOOK, UnhookWindowsHookEx> m_clickHook;
};
} // namespace sandbox
