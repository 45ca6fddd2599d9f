#include "sandbox/editor/Ribbon.h"
#include "sandbox/editor/services/Services.h"

#include <algorithm>

namespace sandbox
{
namespace
{
template <typename Handle>
Handle Lend(typename ObjectBehind<Handle>::Type object)
{
    return TheEditor().handles.Lend<Handle>(std::move(object));
}

std::wstring TextOf(WideString text)
{
    return text ? ObjectOf(text) : std::wstring();
}

// The editor keeps a copy of each picture that it is given; the caller releases its own right after.
UniqueBitmap CopyOf(HostBitmap bitmap)
{
    if (!bitmap)
        return {};
    return UniqueBitmap(
        static_cast<HBITMAP>(CopyImage(ObjectOf(bitmap).Get(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

template <typename Handle>
Handle FindByName(const std::vector<Handle>& handles, const char* name)
{
    const auto found = std::ranges::find_if(handles, [&](Handle handle) { return ObjectOf(handle).name == name; });
    return found == handles.end() ? nullptr : *found;
}

RibbonButton NewButton(RibbonBar bar, const char* name, WideString label)
{
    RibbonElementObject object;
    object.name = name;
    object.label = TextOf(label);
    const RibbonElement element = Lend<RibbonElement>(std::move(object));
    const RibbonButton button = Lend<RibbonButton>({.element = element});
    ObjectOf(element).button = button;
    ObjectOf(bar).elements[name] = element;
    return button;
}

RibbonElement FindElement(RibbonBar bar, const char* category, const char* panel, const char* name)
{
    if (!*category && !*panel)
        return FindRibbonElement(bar, name);
    for (const RibbonCategory inCategory : ObjectOf(bar).categories)
    {
        if (*category && ObjectOf(inCategory).name != category)
            continue;
        for (const RibbonPanel inPanel : ObjectOf(inCategory).panels)
        {
            if (*panel && ObjectOf(inPanel).name != panel)
                continue;
            for (const RibbonButton button : ObjectOf(inPanel).buttons)
            {
                if (ObjectOf(ObjectOf(button).element).name == name)
                    return ObjectOf(button).element;
            }
        }
    }
    return nullptr;
}

void ServeBar(HostTables& tables)
{
    tables.Serve(HostAppHasRibbonUI, "HostAppHasRibbonUI", [] { return 1; });
    tables.Serve(HostAppGetFrameCount, "HostAppGetFrameCount",
                 [] { return static_cast<int>(TheEditor().frames.size()); });
    tables.Serve(HostAppGetFrame, "HostAppGetFrame",
                 [](int index) { return TheEditor().frames.at(static_cast<size_t>(index)); });
    // A null frame stands for the main one.
    tables.Serve(HostAppGetRibbonBar, "HostAppGetRibbonBar",
                 [](Frame frame) { return frame ? ObjectOf(frame) : MainRibbon(); });
    tables.Serve(HostRibbonFindElement, "HostRibbonFindElement", FindElement);
    tables.Serve(HostRibbonFindCategory, "HostRibbonFindCategory",
                 [](RibbonBar bar, const char* name) { return FindByName(ObjectOf(bar).categories, name); });
    // A plug-in's new category is the one shown. A name that is taken is refused.
    tables.Serve(HostRibbonAddCategory, "HostRibbonAddCategory",
                 [](RibbonBar bar, const char* name, WideString title) -> RibbonCategory {
                     RibbonBarObject& ribbon = ObjectOf(bar);
                     if (FindByName(ribbon.categories, name))
                         return nullptr;
                     RibbonCategoryObject category;
                     category.name = name;
                     category.title = TextOf(title);
                     category.bar = bar;
                     // The editor starts on its own Home tab, as a real one does: a category that a plug-in adds
                     // is drawn, and asks for its pictures, once the user chooses it.
                     ribbon.categories.push_back(Lend<RibbonCategory>(std::move(category)));
                     TheEditor().frame.RedrawRibbon();
                     return ribbon.categories.back();
                 });
    tables.Serve(HostRibbonAddCategoryButton, "HostRibbonAddCategoryButton",
                 [](RibbonBar bar, int, const char* name, WideString title, int) {
                     const RibbonButton button = NewButton(bar, name, title);
                     ObjectOf(bar).barButtons.push_back(button);
                     TheEditor().frame.RedrawRibbon();
                     return button;
                 });
}

void ServePanels(HostTables& tables)
{
    tables.Serve(HostRibbonFindPanel, "HostRibbonFindPanel",
                 [](RibbonCategory category, const char* name) { return FindByName(ObjectOf(category).panels, name); });
    tables.Serve(HostRibbonAddPanel, "HostRibbonAddPanel",
                 [](RibbonCategory category, const char* name, WideString title, int) {
                     RibbonPanelObject panel;
                     panel.name = name;
                     panel.title = TextOf(title);
                     panel.bar = ObjectOf(category).bar;
                     ObjectOf(category).panels.push_back(Lend<RibbonPanel>(std::move(panel)));
                     TheEditor().frame.RedrawRibbon();
                     return ObjectOf(category).panels.back();
                 });
    tables.Serve(HostRibbonAddButton, "HostRibbonAddButton",
                 [](RibbonPanel panel, int, const char* name, WideString label, int place) {
                     const RibbonButton button = NewButton(ObjectOf(panel).bar, name, label);
                     std::vector<RibbonButton>& buttons = ObjectOf(panel).buttons;
                     const bool appends = place < 0 || static_cast<size_t>(place) >= buttons.size();
                     buttons.insert(appends ? buttons.end() : buttons.begin() + place, button);
                     TheEditor().frame.RedrawRibbon();
                     return button;
                 });
    tables.Serve(HostRibbonSetPanelImageCallback, "HostRibbonSetPanelImageCallback",
                 [](RibbonPanel panel, RibbonPanelImageProc proc) { ObjectOf(panel).imageProc = proc; });
    tables.Serve(HostRibbonSetPanelImage, "HostRibbonSetPanelImage", [](RibbonPanel panel, HostBitmap picture) {
        ObjectOf(panel).picture = CopyOf(picture);
        TheEditor().frame.RedrawRibbon();
    });
}

void ServeButtons(HostTables& tables)
{
    tables.Serve(HostRibbonGetElement, "HostRibbonGetElement",
                 [](RibbonButton button) { return ObjectOf(button).element; });
    tables.Serve(HostRibbonGetButton, "HostRibbonGetButton",
                 [](RibbonElement element) { return ObjectOf(element).button; });
    // A shown drop-down that is replaced or taken away closes.
    tables.Serve(HostRibbonButtonSetPopup, "HostRibbonButtonSetPopup", [](RibbonButton button, HWND popup) {
        RibbonDropDown& dropDown = TheEditor().dropDown;
        if (dropDown.Button() == button && dropDown.Window() != popup)
            dropDown.Close();
        ObjectOf(button).popup = popup;
    });
    tables.Serve(HostRibbonButtonClosePopup, "HostRibbonButtonClosePopup", [](RibbonButton button) {
        if (TheEditor().dropDown.Button() == button)
            TheEditor().dropDown.Close();
    });
    tables.Serve(HostRibbonButtonSetFlag, "HostRibbonButtonSetFlag",
                 [](RibbonButton button, int flag) { ObjectOf(button).flag = flag; });
}

void ServeElements(HostTables& tables)
{
    // An element that the ribbon does not show has an empty place.
    tables.Serve(HostRibbonGetElementRect, "HostRibbonGetElementRect", [](RibbonElement element, RECT* place) {
        ObjectOf(element);
        const RibbonStrip& ribbon = TheEditor().frame.Ribbon();
        *place = ribbon.Handle() ? ribbon.PlaceOf(element).value_or(RECT{}) : RECT{};
        MapWindowPoints(ribbon.Handle(), nullptr, reinterpret_cast<POINT*>(place), 2);
    });
    tables.Serve(HostRibbonSetImageCallback, "HostRibbonSetImageCallback",
                 [](RibbonElement element, RibbonElementImageProc proc) { ObjectOf(element).imageProc = proc; });
    tables.Serve(HostRibbonSetTooltipTitle, "HostRibbonSetTooltipTitle",
                 [](RibbonElement element, WideString text) { ObjectOf(element).tooltipTitle = TextOf(text); });
    tables.Serve(HostRibbonSetTooltipText, "HostRibbonSetTooltipText",
                 [](RibbonElement element, WideString text) { ObjectOf(element).tooltipText = TextOf(text); });
    tables.Serve(HostRibbonSetImages, "HostRibbonSetImages",
                 [](RibbonElement element, HostBitmap large, HostBitmap small) {
                     ObjectOf(element).large = CopyOf(large);
                     ObjectOf(element).small = CopyOf(small);
                     TheEditor().frame.RedrawRibbon();
                 });
    tables.Serve(HostRibbonSetExtraImage, "HostRibbonSetExtraImage", [](RibbonElement element, HostBitmap extra) {
        ObjectOf(element).extra = CopyOf(extra);
        TheEditor().frame.RedrawRibbon();
    });
    tables.Serve(HostRibbonAddImage, "HostRibbonAddImage",
                 [](RibbonElement element, int, HostBitmap picture, int* largeIndex, int* smallIndex) {
                     std::vector<UniqueBitmap>& images = ObjectOf(element).addedImages;
                     images.push_back(CopyOf(picture));
                     for (int* index : {largeIndex, smallIndex})
                     {
                         if (index)
                             *index = static_cast<int>(images.size() - 1);
                     }
                 });
    tables.Serve(HostRibbonShowElement, "HostRibbonShowElement",
                 [](RibbonElement element, int plain, int, int smallImage) {
                     ObjectOf(element).shown = {plain != 0, smallImage};
                     TheEditor().frame.RedrawRibbon();
                 });
    tables.Serve(HostRibbonSetClickProc, "HostRibbonSetClickProc",
                 [](RibbonElement element, RibbonClickProc proc) { ObjectOf(element).clickProc = proc; });
    tables.Serve(HostRibbonSetButtonProc, "HostRibbonSetButtonProc",
                 [](RibbonElement element, RibbonClickProc proc) { ObjectOf(element).buttonProc = proc; });
    tables.Serve(HostRibbonSetStateProc, "HostRibbonSetStateProc",
                 [](RibbonElement element, RibbonStateProc proc) { ObjectOf(element).stateProc = proc; });
    // The editor owns the data from here on; data that it replaces goes to its own deleter.
    tables.Serve(HostRibbonSetClientData, "HostRibbonSetClientData",
                 [](RibbonElement element, void* data, RibbonClientDataDeleter deleter) {
                     RibbonElementObject& object = ObjectOf(element);
                     if (const RibbonClientDataDeleter previous = std::exchange(object.deleter, deleter))
                         previous(object.clientData);
                     object.clientData = data;
                 });
}
} // namespace

void ServeRibbon(HostTables& tables)
{
    ServeBar(tables);
    ServePanels(tables);
    ServeButtons(tables);
    ServeElements(tables);
}
} // namespace sandbox
