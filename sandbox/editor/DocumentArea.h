#pragma once

#include "win/Window.h"

namespace sandbox
{
// The frame's client window. It shows the active document's name, facts and tracking ids, and its message bars; not
// its pages.
class DocumentArea : public Window
{
public:
    void Open(HWND frame);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) const;
};
} // namespace sandbox
