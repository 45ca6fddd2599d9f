// What the editor's windows share in their look.
#pragma once

#include <windows.h>

#include <string>

namespace sandbox
{
HFONT UiFont();

void Fill(HDC dc, const RECT& area, COLORREF colour);

// The format is that of DrawText. Gives the area, which DT_CALCRECT changes.
RECT Write(HDC dc, const std::wstring& text, RECT area, UINT format, COLORREF colour = RGB(0x20, 0x20, 0x20));
} // namespace sandbox
