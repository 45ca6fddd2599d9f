#pragma once

#include "win/Window.h"

#include <string>

namespace sandbox
{
// The editor's main frame. Closing it ends the thread's message loop.
class FrameWindow : public Window
{
public:
    // Hidden at first.
    void Open(const std::wstring& title);

    void SetStatus(std::wstring status);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) const;

    std::wstring m_title;
    std::wstring m_status;
};
} // namespace sandbox
