// Pictures in and out, through GDI+.
#pragma once

#include "win/Handle.h"

#include <string>

namespace sandbox
{
// A "PNG" or bitmap resource; empty when the module has none of that id.
UniqueBitmap LoadPicture(HINSTANCE module, WORD id);

// Writes what the screen shows of a window, with whatever lies over it, as a PNG file. The picture also takes in the
// shown windows that the window owns, such as a tip that reaches past its edge.
bool SaveScreenshot(HWND window, const std::wstring& path);
} // namespace sandbox
