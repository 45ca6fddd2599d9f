#pragma once

#include "win/Window.h"

#include <string>

namespace sandbox
{
// The tooltip of a ribbon element: its title in bold over its text, in a small window of its own that takes no focus.
class RibbonTip : public Window
{
public:
    // At the point, in screen coordinates.
    void Show(HWND owner, std::wstring title, std::wstring text, POINT at);
    void Hide();

    const std::wstring& Title() const { return m_title; }
    const std::wstring& Text() const { return m_text; }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    SIZE Measure(HDC dc, RECT* titleArea, RECT* textArea) const;
    void Paint(HDC dc) const;

    std::wstring m_title;
    std::wstring m_text;
};
} // namespace sandbox
