#include "sandbox/editor/ProgressWindow.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Drawing.h"
#include "win/Module.h"

#include <commctrl.h>

namespace sandbox
{
namespace
{
constexpr SIZE ClientSize{360, 96};
constexpr int Margin = 16;
constexpr int BarHeight = 18;
} // namespace

ProgressWindow::ProgressWindow(HWND parent)
{
    static const bool controlsReady = [] {
        const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_PROGRESS_CLASS};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    if (!controlsReady)
        Fault("the progress bar's class is missing");

    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    RECT bounds{0, 0, ClientSize.cx, ClientSize.cy};
    AdjustWindowRectEx(&bounds, style, FALSE, WS_EX_DLGMODALFRAME);
    RECT behind;
    GetWindowRect(parent ? parent : GetDesktopWindow(), &behind);
    OffsetRect(&bounds, (behind.left + behind.right - ClientSize.cx) / 2,
               (behind.top + behind.bottom - ClientSize.cy) / 2);
    if (!Create({L"LumoraProgress", L"Lumora PDF Editor", style, WS_EX_DLGMODALFRAME, bounds, parent}))
        Fault("the progress dialog could not be made");

    const int width = ClientSize.cx - 2 * Margin;
    m_text = CreateWindowW(L"Static", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_ENDELLIPSIS, Margin, Margin, width,
                           BarHeight + 4, Handle(), nullptr, ThisModule(), nullptr);
    SendMessageW(m_text, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
    m_bar = CreateWindowW(PROGRESS_CLASSW, L"", WS_CHILD | WS_VISIBLE, Margin, ClientSize.cy - Margin - BarHeight,
                          width, BarHeight, Handle(), nullptr, ThisModule(), nullptr);
}

void ProgressWindow::SetRange(int low, int high)
{
    SendMessageW(m_bar, PBM_SETRANGE32, static_cast<WPARAM>(low), high);
}

void ProgressWindow::SetText(const std::wstring& text)
{
    SetWindowTextW(m_text, text.c_str());
}

void ProgressWindow::SetPosition(int position)
{
    SendMessageW(m_bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void ProgressWindow::Pump()
{
    UpdateWindow(Handle());
    for (const HWND window : {Handle(), m_text, m_bar})
    {
        for (MSG message; PeekMessageW(&message, window, 0, 0, PM_REMOVE);)
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        UpdateWindow(window);
    }
}
} // namespace sandbox
