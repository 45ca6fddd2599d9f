#include "win/HtmlTooltip.h"

#include "win/PaintDC.h"
#include "win/Screen.h"

#include <algorithm>

namespace
{
constexpr UINT_PTR HoverTimer = 260;
constexpr UINT HoverTimerMs = 100;

// Between the border and the text, at 96 dots per inch.
constexpr SIZE Padding{10, 8};

SIZE ScaledPadding()
{
    const ScreenDC screen = GetScreenDC();
    return {MulDiv(Padding.cx, GetDeviceCaps(screen.Get(), LOGPIXELSX), 96),
            MulDiv(Padding.cy, GetDeviceCaps(screen.Get(), LOGPIXELSY), 96)};
}

POINT ClientPoint(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}
} // namespace

bool HtmlTooltip::Create(HWND owner)
{
    if (!Window::Create({.className = ClassName,
                         .style = WS_POPUP,
                         .extendedStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                         .parent = owner}))
        return false;
    // The cursor may leave the tip without a move over it, as when the tip moves away or the cursor jumps.
    SetTimer(Handle(), HoverTimer, HoverTimerMs, nullptr);
    return true;
}

void HtmlTooltip::SetBorder(COLORREF color, SIZE size)
{
    m_borderSize = size;
    m_borderBrush.Reset(CreateSolidBrush(color));
}

void HtmlTooltip::SetNotify(HWND window, UINT message)
{
    m_notifyWindow = window;
    m_notifyMessage = message;
}

void HtmlTooltip::SetOwner(HWND owner)
{
    if (Handle())
        SetWindowLongPtrW(Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

POINT HtmlTooltip::TextOrigin() const
{
    const SIZE padding = ScaledPadding();
    return {m_borderSize.cx + padding.cx, m_borderSize.cy + padding.cy};
}

void HtmlTooltip::ShowAt(std::wstring_view html, POINT point)
{
    if (!Handle())
        return;
    {
        const HDC dc = GetDC(Handle());
        m_drawer.Layout(dc, html, m_maxWidth);
        ReleaseDC(Handle(), dc);
    }
    const POINT origin = TextOrigin();
    const SIZE text = m_drawer.Size();
    const SIZE size{text.cx + 2 * origin.x, text.cy + 2 * origin.y};

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor))
    {
        const RECT& work = monitor.rcWork;
        point.x = std::max(std::min(point.x, work.right - size.cx), work.left);
        point.y = std::max(std::min(point.y, work.bottom - size.cy), work.top);
    }
    m_hoveredLink = -1;
    SetWindowPos(Handle(), HWND_TOPMOST, point.x, point.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void HtmlTooltip::Hide()
{
    if (Handle())
        ShowWindow(Handle(), SW_HIDE);
    m_hoveredLink = -1;
}

LRESULT HtmlTooltip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT: {
        const PaintDC dc(Handle());
        Paint(dc.Get());
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
        Hover(LinkAt(lParam));
        return 0;
    case WM_SETCURSOR:
        if (m_hoveredLink < 0)
            break;
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    case WM_LBUTTONUP:
        if (const std::optional<int> msg = m_drawer.MsgOf(LinkAt(lParam)); msg && m_notifyWindow)
            PostMessageW(m_notifyWindow, m_notifyMessage, static_cast<WPARAM>(*msg), 0);
        return 0;
    case WM_TIMER:
        if (wParam == HoverTimer)
            FollowHoverWithCursor();
        return 0;
    case WM_DESTROY:
        KillTimer(Handle(), HoverTimer);
        break;
    default:
        break;
    }
    return Window::OnMessage(message, wParam, lParam);
}

void HtmlTooltip::Paint(HDC dc) const
{
    RECT client;
    GetClientRect(Handle(), &client);
    SetDCBrushColor(dc, m_background);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    m_drawer.Draw(dc, TextOrigin(), m_hoveredLink);
    if (m_borderBrush)
    {
        const UniqueHandle<HRGN, DeleteObject> outline(CreateRectRgnIndirect(&client));
        FrameRgn(dc, outline.Get(), m_borderBrush.Get(), m_borderSize.cx, m_borderSize.cy);
    }
}

void HtmlTooltip::Hover(int link)
{
    if (link == m_hoveredLink)
        return;
    m_hoveredLink = link;
    InvalidateRect(Handle(), nullptr, FALSE);
}

int HtmlTooltip::LinkAt(LPARAM clientPoint) const
{
    const POINT origin = TextOrigin();
    const POINT point = ClientPoint(clientPoint);
    return m_drawer.LinkAt({point.x - origin.x, point.y - origin.y});
}

void HtmlTooltip::FollowHoverWithCursor()
{
    POINT cursor;
    if (m_hoveredLink >= 0 && (!GetCursorPos(&cursor) || WindowFromPoint(cursor) != Handle()))
        Hover(-1);
}
