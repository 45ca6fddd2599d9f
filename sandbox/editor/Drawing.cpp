#include "sandbox/editor/Drawing.h"

#include "win/Handle.h"

namespace sandbox
{
HFONT UiFont()
{
    static const UniqueFont font(CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                                             ANTIALIASED_QUALITY, 0, L"Arial"));
    return font.Get();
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
} // namespace sandbox
