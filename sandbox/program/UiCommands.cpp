#include "sandbox/program/CommandSteps.h"

#include "base/Text.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/editor/Ribbon.h"

namespace sandbox
{
namespace
{
RibbonElement ElementNamed(const CommandCall& call)
{
    return FindRibbonElement(MainRibbon(), WideToUtf8String(call.argument));
}

// The element exists and its state procedure says that it is enabled.
bool CanBeClicked(const CommandCall& call)
{
    const RibbonElement element = ElementNamed(call);
    if (!element)
        return false;
    AskRibbonStates(MainRibbon());
    return TheEditor().handles[element].enabled;
}

void Click(const CommandCall& call)
{
    ClickRibbonElement(ElementNamed(call));
}

constexpr Command Commands[] = {
    {"click", CanBeClicked, Click},
};
} // namespace

std::span<const Command> UiCommands()
{
    return Commands;
}
} // namespace sandbox
