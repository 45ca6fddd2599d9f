#include "sandbox/program/CommandSteps.h"

namespace sandbox
{
std::span<const Command> ServiceCommands()
{
    return {};
}
} // namespace sandbox
