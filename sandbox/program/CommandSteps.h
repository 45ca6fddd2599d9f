// The commands of a script, by what they work on.
#pragma once

#include "sandbox/program/Commands.h"

#include <span>

namespace sandbox
{
// On the editor's documents.
std::span<const Command> DocumentCommands();

// On the account and the services.
std::span<const Command> ServiceCommands();

// On the frontmost modal window and its page.
std::span<const Command> PageCommands();

// On the editor's ribbon.
std::span<const Command> UiCommands();

// On the preferences dialog and the policies that an administrator deploys.
std::span<const Command> PreferenceCommands();
} // namespace sandbox
