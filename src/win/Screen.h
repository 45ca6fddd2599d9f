#pragma once

#include "win/Handle.h"

inline void ReleaseScreenDC(HDC dc)
{
    ReleaseDC(nullptr, dc);
}

using ScreenDC = UniqueHandle<HDC, ReleaseScreenDC>;

inline ScreenDC GetScreenDC()
{
    return ScreenDC(GetDC(nullptr));
}

// The screen's horizontal dots per inch.
inline int GetScreenDpi()
{
    return GetDeviceCaps(GetScreenDC().Get(), LOGPIXELSX);
}

// No screen is this wide or high.
inline constexpr int LargestScreenSide = 32767;

// A window's side that outside text asks for, in pixels at 96 dpi, at the screen's dpi. A side that no screen could
// show, before or after scaling, is 0: the caller keeps the size of its template.
inline int ScaleToDpi(int pixels, int dpi)
{
    constexpr double StandardDpi = 96;
    const double scaled = pixels * (dpi / StandardDpi);
    return pixels > 0 && scaled <= LargestScreenSide ? static_cast<int>(scaled) : 0;
}
