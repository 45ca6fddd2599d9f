// What the editor's windows share in their look.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace sandbox
{
HFONT UiFont();

// A visible control of the editor's look, in this module, as a child of the window.
HWND AddControl(HWND parent, const wchar_t* kind, const wchar_t* text, DWORD style, int id, const RECT& place);

// The editor's own modal windows: dispatches this thread's messages, with the window's dialog keys, until there is an
// answer or the window is gone. A quit is left for the outermost loop.
void RunUntilAnswered(HWND window, const std::optional<int>& answer);

void Fill(HDC dc, const RECT& area, COLORREF colour);

// The format is that of DrawText. Gives the area, which DT_CALCRECT changes.
RECT Write(HDC dc, const std::wstring& text, RECT area, UINT format, COLORREF colour = RGB(0x20, 0x20, 0x20));

// Scaled to a square of that size, with its alpha channel; faded when it is not enabled.
void DrawPicture(HDC dc, HBITMAP picture, int x, int y, int size, bool enabled = true);
} // namespace sandbox
