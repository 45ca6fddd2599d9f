#pragma once

#include <windows.h>

// The drawing of one WM_PAINT: begun when this is made, and ended when it goes, also when the drawing throws. Null
// when the window cannot be painted.
class PaintDC
{
public:
    explicit PaintDC(HWND window) : m_window(window), m_dc(BeginPaint(window, &m_paint)) {}
    ~PaintDC()
    {
        if (m_dc)
            EndPaint(m_window, &m_paint);
    }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;

    HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    HWND m_window;
    PAINTSTRUCT m_paint{};
    HDC m_dc;
};
