#include "sandbox/program/CommandSteps.h"

namespace sandbox
{
std::span<const Command> DocumentCommands()
{
    return {};
}
} // namespace sandbox
