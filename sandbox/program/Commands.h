// The commands of a script.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace sandbox
{
struct CommandCall
{
    std::wstring argument;
    std::chrono::milliseconds elapsed; // since the command's turn came
};

struct Command
{
    std::string_view name;

    // Asked again and again until it holds. Null: at once.
    bool (*isReady)(const CommandCall&);

    // Called once; it may stay in a modal window while the script goes on. Null: the command only waits.
    void (*run)(const CommandCall&);

    // Asked after the run, again and again, until it holds; the next command waits for it. Null: done at once.
    bool (*isDone)(const CommandCall&) = nullptr;
};

// A path of the script's, absolute and in Windows' form.
std::wstring WindowsPath(const std::wstring& path);

// Null for a name that is no command.
const Command* FindCommand(std::string_view name);
} // namespace sandbox
