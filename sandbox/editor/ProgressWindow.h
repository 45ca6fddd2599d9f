#pragma once

#include "win/Window.h"

#include <string>

namespace sandbox
{
// The editor's modeless progress dialog: a text over a bar. It is drawn only when it is pumped.
class ProgressWindow : public Window
{
public:
    explicit ProgressWindow(HWND parent);

    void SetRange(int low, int high);
    void SetText(const std::wstring& text);
    void SetPosition(int position);
    // Handles what waits for this window, paints first, and nothing of anybody else's.
    void Pump();

private:
    HWND m_text = nullptr;
    HWND m_bar = nullptr;
};
} // namespace sandbox
