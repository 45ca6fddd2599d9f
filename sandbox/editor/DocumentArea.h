#pragma once

#include "win/Handle.h"
#include "win/Window.h"

#include <string>
#include <vector>

namespace sandbox
{
// The frame's client window. It shows the active document's name, facts and tracking ids, and its message bars with
// their buttons; not its pages.
class DocumentArea : public Window
{
public:
    void Open(HWND frame);

    // Makes the buttons of the active document's shown bars anew, after its bars changed.
    void PlaceBarButtons();

private:
    struct BarButton
    {
        UniqueHandle<HWND, DestroyWindow> window;
        std::string bar;
        size_t index;
    };

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) const;
    void Press(size_t button) const;

    std::vector<BarButton> m_buttons;
};
} // namespace sandbox
