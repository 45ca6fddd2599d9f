#pragma once

#include "win/Window.h"

#include <optional>

namespace sandbox
{
// The editor's preferences dialog with the page that the plug-in added: its title in the list on the left, the page's
// window beside it, OK and Cancel below. OK applies the page and then destroys it; Cancel only destroys it.
class PreferencesWindow : public Window
{
public:
    // Modal, on the calling thread. Gives IDOK when the preferences were applied, else IDCANCEL.
    static int Show(HWND parent);

private:
    PreferencesWindow() = default;

    void Open(HWND parent);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::optional<int> m_answer;
};
} // namespace sandbox
