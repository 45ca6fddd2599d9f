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
