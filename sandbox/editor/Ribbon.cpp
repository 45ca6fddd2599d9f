#include "sandbox/editor/Ribbon.h"

#include "sandbox/editor/Editor.h"

namespace sandbox
{
namespace
{
auto& ObjectOf(auto handle)
{
    return TheEditor().handles[handle];
}

bool AskState(RibbonElementObject& element)
{
    const bool enabled = !element.stateProc || element.stateProc(element.clientData) != 0;
    return std::exchange(element.enabled, enabled) != enabled;
}
} // namespace

RibbonBar MainRibbon()
{
    const std::vector<Frame>& frames = TheEditor().frames;
    return frames.empty() ? nullptr : ObjectOf(frames.front());
}

RibbonElement FindRibbonElement(RibbonBar bar, const std::string& name)
{
    if (!bar)
        return nullptr;
    const auto& elements = ObjectOf(bar).elements;
    const auto element = elements.find(name);
    return element == elements.end() ? nullptr : element->second;
}

std::vector<RibbonElement> RibbonElements(RibbonBar bar)
{
    std::vector<RibbonElement> elements;
    if (!bar)
        return elements;
    const RibbonBarObject& ribbon = ObjectOf(bar);
    for (const RibbonCategory category : ribbon.categories)
    {
        for (const RibbonPanel panel : ObjectOf(category).panels)
        {
            for (const RibbonButton button : ObjectOf(panel).buttons)
                elements.push_back(ObjectOf(button).element);
        }
    }
    for (const RibbonButton button : ribbon.barButtons)
        elements.push_back(ObjectOf(button).element);
    return elements;
}

bool AskRibbonStates(RibbonBar bar)
{
    bool changed = false;
    for (const RibbonElement element : RibbonElements(bar))
        changed |= AskState(ObjectOf(element));
    return changed;
}

void AskForPictures(RibbonElement element)
{
    RibbonElementObject& object = ObjectOf(element);
    if (object.imageProc && !std::exchange(object.picturesAsked, true))
        object.imageProc(element);
}

void AskForPicture(RibbonPanel panel)
{
    RibbonPanelObject& object = ObjectOf(panel);
    if (object.imageProc && !std::exchange(object.pictureAsked, true))
        object.imageProc(panel);
}

void ForgetPictureRequests(RibbonBar bar)
{
    if (!bar)
        return;
    for (const RibbonElement element : RibbonElements(bar))
        ObjectOf(element).picturesAsked = false;
    for (const RibbonCategory category : ObjectOf(bar).categories)
    {
        for (const RibbonPanel panel : ObjectOf(category).panels)
            ObjectOf(panel).pictureAsked = false;
    }
}

bool ClickRibbonElement(RibbonElement element)
{
    RibbonElementObject& object = ObjectOf(element);
    AskState(object);
    const RibbonClickProc proc = object.buttonProc ? object.buttonProc : object.clickProc;
    if (!object.enabled || !proc)
        return false;
    const RibbonButton button = object.button;
    RibbonDropDown& dropDown = TheEditor().dropDown;
    if (dropDown.Button() && dropDown.Button() != button)
        dropDown.Close();
    TheEditor().events.Emit("click " + object.name);
    proc(object.clientData);
    // The procedure may have given the button its drop-down just now.
    if (button && ObjectOf(button).popup)
        dropDown.Show(button);
    return true;
}

HBITMAP LargePictureOf(const RibbonElementObject& element)
{
    return element.large ? element.large.Get() : element.extra.Get();
}

HBITMAP SmallPictureOf(const RibbonElementObject& element)
{
    const auto shown = static_cast<size_t>(element.shown.image);
    if (!element.shown.plain && shown < element.addedImages.size())
        return element.addedImages[shown].Get();
    return element.small ? element.small.Get() : LargePictureOf(element);
}

void ClearRibbon(RibbonBar bar)
{
    if (!bar)
        return;
    TheEditor().dropDown.Close();
    Handles& handles = TheEditor().handles;
    for (const RibbonElement element : RibbonElements(bar))
    {
        RibbonElementObject& object = handles[element];
        if (const RibbonClientDataDeleter deleter = std::exchange(object.deleter, nullptr))
            deleter(std::exchange(object.clientData, nullptr));
    }

    RibbonBarObject& ribbon = handles[bar];
    const auto releaseButton = [&](RibbonButton button) {
        handles.Release(handles[button].element);
        handles.Release(button);
    };
    for (const RibbonCategory category : std::exchange(ribbon.categories, {}))
    {
        for (const RibbonPanel panel : handles[category].panels)
        {
            for (const RibbonButton button : handles[panel].buttons)
                releaseButton(button);
            handles.Release(panel);
        }
        handles.Release(category);
    }
    for (const RibbonButton button : std::exchange(ribbon.barButtons, {}))
        releaseButton(button);
    ribbon.elements.clear();
    ribbon.shownCategory = HomeTab;
}
} // namespace sandbox
