/*
 * Makes child controls, runs modal message loops and paints fills, text and bitmaps, so that the
 * editor's windows look alike. AddControl and Write both take their font from UiFont, which keeps
 * controls and painted text the same. The painting functions change the caller's device context:
 * Write puts the old font back, but its text colour and background mode stay set, as do the brush
 * colour of Fill and the stretch mode of DrawPicture.
 */
#include "sandbox/editor/Drawing.h"

#include "win/Handle.h"
#include "win/Module.h"

namespace sandbox
{
namespace
{
constexpr BYTE DisabledAlpha = 80;
} // namespace

HFONT UiFont()
{
    // Made on the first call and shared from then on, so callers must not delete it. The negative
    // height asks for characters 13 units high, not for a cell of that height.
    static const UniqueFont font(CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                             ANTIALIASED_QUALITY, 0, L"Arial"));
    return font.Get();
}

HWND AddControl(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, int id, const RECT& place)
{
    const HWND control = CreateWindowW(kind, text, style | WS_CHILD | WS_VISIBLE, place.left, place.top,
                                       place.right - place.left, place.bottom - place.top, parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont()), FALSE);
    return control;
}

void RunUntilAnswered(HWND window, const std::optional<int>& answer)
{
    while (!answer && IsWindow(window))
    {
        MSG message;
        // GetMessageW gives zero for WM_QUIT and takes it off the queue, so it is posted again
        // with the same exit code for the loop outside this one. The answer then stays empty.
        if (!GetMessageW(&message, nullptr, 0, 0))
        {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        // A message that this call takes, such as Tab moving the focus, is already dispatched and
        // must not be dispatched again.
        if (!IsDialogMessageW(window, &message))
        {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void Fill(HDC dc, const RECT& area, COLORREF colour)
{
    SetDCBrushColor(dc, colour);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

RECT Write(HDC dc, const std::wstring& text, RECT area, UINT format, COLORREF colour)
{
    const HGDIOBJ oldFont = SelectObject(dc, UiFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    DrawTextW(dc, text.c_str(), -1, &area, format | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    return area;
}

void DrawPicture(HDC dc, HBITMAP picture, int x, int y, int size, bool enabled)
{
    BITMAP facts{};
    if (!picture || !GetObjectW(picture, sizeof(facts), &facts))
        return;
    const UniqueHandle<HDC, DeleteDC> source(CreateCompatibleDC(dc));
    const HGDIOBJ old = SelectObject(source.Get(), picture);
    // Only a bitmap of 32 bits a pixel is read as having alpha, and its colours must be
    // premultiplied. The constant alpha applies on top: 80 of 255 leaves a disabled picture at
    // about 31 percent.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, enabled ? BYTE{255} : DisabledAlpha,
                              facts.bmBitsPixel == 32 ? BYTE{AC_SRC_ALPHA} : BYTE{0}};
    SetStretchBltMode(dc, HALFTONE);
    GdiAlphaBlend(dc, x, y, size, size, source.Get(), 0, 0, facts.bmWidth, facts.bmHeight, blend);
    SelectObject(source.Get(), old);
}
} // namespace sandbox
