#pragma once

#include "win/HtmlDrawer.h"
#include "win/Window.h"

// A tip that shows a small HTML text at a point of the screen: a top-most tool window that takes no focus, with a
// background and a border, whose text wraps at a maximum width. A click on a link with a msg attribute posts the
// notice message to the notified window, with the msg in wParam. It belongs to the thread that creates it.
class HtmlTooltip : public Window
{
public:
    static constexpr wchar_t ClassName[] = L"CPPToolTip";

    // Hidden, and owned by the window.
    bool Create(HWND owner);

    void SetBackground(COLORREF color) { m_background = color; }
    void SetBorder(COLORREF color, SIZE size); // none until set
    void SetMaxTipWidth(int width) { m_maxWidth = width; }
    void SetStyleSheet(std::wstring_view css) { m_drawer.SetStyleSheet(css); }
    void SetNotify(HWND window, UINT message);

    // The window that the tip stays above and goes with.
    void SetOwner(HWND owner);

    // Moved to the left or up where it would leave the screen.
    void ShowAt(std::wstring_view html, POINT point);
    void Hide();

    const HtmlDrawer& Drawer() const { return m_drawer; }

    // Where the text begins in the window.
    POINT TextOrigin() const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc) const;
    void Hover(int link);
    int LinkAt(LPARAM clientPoint) const;
    void FollowHoverWithCursor();

    HtmlDrawer m_drawer;
    COLORREF m_background = RGB(0xFF, 0xFF, 0xE1);
    SIZE m_borderSize{1, 1};
    UniqueHandle<HBRUSH, DeleteObject> m_borderBrush;
    int m_maxWidth = 280;
    HWND m_notifyWindow = nullptr;
    UINT m_notifyMessage = 0;
    int m_hoveredLink = -1;
};
