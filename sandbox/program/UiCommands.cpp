#include "sandbox/program/CommandSteps.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/editor/Ribbon.h"

#include <sstream>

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

// "frame LEFT TOP WIDTH HEIGHT": moves and sizes the editor's frame, as the user does.
void PlaceFrame(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    int left = 0, top = 0, width = 0, height = 0;
    if (!(words >> left >> top >> width >> height) || width <= 0 || height <= 0)
        Fault("frame takes a left, a top, a width and a height");
    MoveWindow(TheEditor().frame.Handle(), left, top, width, height, TRUE);
}

constexpr Command Commands[] = {
    {"click", CanBeClicked, Click},
    {"frame", nullptr, PlaceFrame},
};
} // namespace

std::span<const Command> UiCommands()
{
    return Commands;
}
} // namespace sandbox
