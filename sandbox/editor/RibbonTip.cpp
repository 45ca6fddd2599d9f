#include "sandbox/editor/RibbonTip.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Drawing.h"
#include "win/Handle.h"
#include "win/PaintDC.h"

namespace sandbox
{
namespace
{
constexpr int Padding = 8;
constexpr int LineGap = 4;
constexpr int TextWidth = 260;
constexpr COLORREF Background = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF Border = RGB(0x76, 0x76, 0x76);
constexpr UINT Wrapped = DT_WORDBREAK | DT_NOPREFIX;

HFONT BoldFont()
{
    static const UniqueFont font(CreateFontW(-13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                             ANTIALIASED_QUALITY, 0, L"Arial"));
    return font.Get();
}

RECT MeasureText(HDC dc, HFONT font, const std::wstring& text, int top)
{
    RECT area{Padding, top, Padding + TextWidth, top};
    if (text.empty())
        return area;
    const HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, text.c_str(), -1, &area, Wrapped | DT_CALCRECT);
    SelectObject(dc, old);
    return area;
}
} // namespace

void RibbonTip::Show(HWND owner, std::wstring title, std::wstring text, POINT at)
{
    m_title = std::move(title);
    m_text = std::move(text);
    if (!Handle() && !Create({.className = L"LumoraRibbonTip",
                              .style = WS_POPUP,
                              .extendedStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                              .parent = owner}))
        Fault("a tooltip could not be made");

    const HDC dc = GetDC(Handle());
    const SIZE size = Measure(dc, nullptr, nullptr);
    ReleaseDC(Handle(), dc);
    SetWindowPos(Handle(), HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void RibbonTip::Hide()
{
    if (Handle())
        ShowWindow(Handle(), SW_HIDE);
}

SIZE RibbonTip::Measure(HDC dc, RECT* titleArea, RECT* textArea) const
{
    const RECT title = MeasureText(dc, BoldFont(), m_title, Padding);
    const RECT text = MeasureText(dc, UiFont(), m_text, title.bottom + (m_text.empty() ? 0 : LineGap));
    if (titleArea)
        *titleArea = title;
    if (textArea)
        *textArea = text;
    return {std::max(title.right, text.right) + Padding, text.bottom + Padding};
}

LRESULT RibbonTip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT: {
        const PaintDC dc(Handle());
        Paint(dc.Get());
        return 0;
    }
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

void RibbonTip::Paint(HDC dc) const
{
    RECT client;
    GetClientRect(Handle(), &client);
    Fill(dc, client, Border);
    Fill(dc, {1, 1, client.right - 1, client.bottom - 1}, Background);

    RECT title, text;
    Measure(dc, &title, &text);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0x20, 0x20, 0x20));
    const HGDIOBJ old = SelectObject(dc, BoldFont());
    DrawTextW(dc, m_title.c_str(), -1, &title, Wrapped);
    SelectObject(dc, old);
    Write(dc, m_text, text, Wrapped, RGB(0x40, 0x40, 0x40));
}
} // namespace sandbox
