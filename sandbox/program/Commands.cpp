#include "sandbox/program/Commands.h"

#include "sandbox/program/CommandSteps.h"

#include "base/Files.h"
#include "base/Registry.h"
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

// "setting NAME VALUE": the user's choice under the plug-in's key, as its preferences store it.
void ChangeSetting(const CommandCall& call)
{
    const size_t space = call.argument.find(L' ');
    if (space == std::wstring::npos)
        Fault("setting takes a name and a number");
    const std::wstring& root = TheEditor().facts.registryRoot;
    const std::wstring pluginKey = root.substr(root.find(L'\\') + 1) + L"\\Veltra";
    const std::wstring name = call.argument.substr(0, space);
    const DWORD value = static_cast<DWORD>(LeadingNumber(WideToUtf8String(call.argument.substr(space + 1))));
    if (!WriteRegValue(HKEY_CURRENT_USER, pluginKey, name.c_str(), value))
        Fault("the setting cannot be written");
}

// "mark TEXT": an event "mark TEXT", which tells an onlooker how far the script got.
void Mark(const CommandCall& call)
{
    TheEditor().events.Emit("mark " + WideToUtf8String(call.argument));
}

void TakeScreenshot(const CommandCall& call)
{
    if (!SaveScreenshot(TheEditor().frame.Handle(), WindowsPath(call.argument)))
        Fault("the screenshot cannot be written");
}

constexpr Command Commands[] = {
    {"wait", EventCame, nullptr},        {"wait-file", FileExists, nullptr},
    {"sleep", TimeHasPassed, nullptr},   {"screenshot", ScreenHasSettled, TakeScreenshot},
    {"setting", nullptr, ChangeSetting}, {"mark", nullptr, Mark},
};
} // namespace

const Command* FindCommand(std::string_view name)
{
    for (const std::span<const Command> table : {std::span<const Command>(Commands), DocumentCommands(),
                                                 ServiceCommands(), PageCommands(), UiCommands(), PreferenceCommands()})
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
