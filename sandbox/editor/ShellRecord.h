#pragma once

#include "win/Window.h"

#include <string>

namespace sandbox
{
// What the shell is asked to open, recorded instead of opened. The profile's web and mail addresses, a few document
// types, programs, scripts and folders lead to the editor's program, which hands the target to the running editor: an
// event "shell TARGET".
class ShellRecord : private Window
{
public:
    // While it lives, targets reach the editor of this process.
    ShellRecord();

    // Points the shell at the program, each time, since a kept profile may be played by another build.
    static void Install(const std::wstring& program);

    // Hands a target to the running editor. False when there is none.
    static bool Pass(const std::wstring& target);

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
} // namespace sandbox
