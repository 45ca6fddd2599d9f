#include "sandbox/program/Commands.h"

#include "sandbox/program/CommandSteps.h"

#include "base/Files.h"
#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/editor/Pictures.h"

namespace sandbox
{
// Wine takes a Unix path for what it is when it makes a path absolute.
std::wstring WindowsPath(const std::wstring& path)
{
    std::wstring full(GetFullPathNameW(path.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(path.c_str(), full.size(), full.data(), nullptr));
    return full;
}

namespace
{
bool EventCame(const CommandCall& call)
{
    return TheEditor().events.Reached(WideToUtf8String(call.argument));
}

bool FileExists(const CommandCall& call)
{
    return PathExists(WindowsPath(call.argument));
}

bool TimeHasPassed(const CommandCall& call)
{
    return call.elapsed.count() >= LeadingNumber(WideToUtf8String(call.argument));
}

// The display shows what was drawn only a moment later.
bool ScreenHasSettled(const CommandCall& call)
{
    return call.elapsed >= std::chrono::milliseconds(200);
}

void TakeScreenshot(const CommandCall& call)
{
    if (!SaveScreenshot(TheEditor().frame.Handle(), WindowsPath(call.argument)))
        Fault("the screenshot cannot be written");
}

constexpr Command Commands[] = {
    {"wait", EventCame, nullptr},
    {"wait-file", FileExists, nullptr},
    {"sleep", TimeHasPassed, nullptr},
    {"screenshot", ScreenHasSettled, TakeScreenshot},
};
} // namespace

const Command* FindCommand(std::string_view name)
{
    for (const std::span<const Command> table :
         {std::span<const Command>(Commands), DocumentCommands(), ServiceCommands()})
    {
        for (const Command& command : table)
        {
            if (command.name == name)
                return &command;
        }
    }
    return nullptr;
}
} // namespace sandbox
