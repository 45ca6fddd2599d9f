#pragma once

#include <windows.h>

#include <map>

namespace sandbox
{
// Tells of the plug-in's tips as the screen shows them: "tooltip shown LEFT TOP WIDTH HEIGHT" when one appears or
// moves, and "tooltip hidden" when one goes. It sees the top-level windows of the tip's class in this process, and
// looks while the thread handles messages. For the user-interface thread.
class TooltipWatch
{
public:
    TooltipWatch();
    TooltipWatch(const TooltipWatch&) = delete;
    TooltipWatch& operator=(const TooltipWatch&) = delete;
    ~TooltipWatch();

private:
    static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD);

    UINT_PTR m_timer = 0;
    std::map<HWND, RECT> m_shown;
};
} // namespace sandbox
