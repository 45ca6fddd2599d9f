// The editor's ribbon as the plug-ins build it through sdk/HostRibbon.h: a bar of categories, each of panels that hold
// buttons, and buttons on the bar itself. Every handle is lent by the editor and stays valid until the ribbon goes.
// For the user-interface thread.
#pragma once

#include "sandbox/editor/Handles.h"
#include "sdk/HostRibbon.h"
#include "win/Handle.h"

#include <map>
#include <string>
#include <vector>

namespace sandbox
{
// How an element shows: plain, or with one of the images that were added to it.
struct RibbonElementState
{
    bool plain = true;
    int image = NoRibbonImage;

    bool operator==(const RibbonElementState&) const = default;
};

struct RibbonElementObject
{
    std::string name;
    std::wstring label;
    std::wstring tooltipTitle;
    std::wstring tooltipText;
    RibbonButton button = nullptr;

    // The pictures are the editor's own copies.
    RibbonElementImageProc imageProc = nullptr;
    bool picturesAsked = false;
    UniqueBitmap large;
    UniqueBitmap small;
    UniqueBitmap extra;
    std::vector<UniqueBitmap> addedImages;
    RibbonElementState shown;

    RibbonClickProc clickProc = nullptr;
    RibbonClickProc buttonProc = nullptr; // takes the place of the click procedure
    RibbonStateProc stateProc = nullptr;
    void* clientData = nullptr;
    RibbonClientDataDeleter deleter = nullptr;
    bool enabled = true; // as the state procedure last answered
};

struct RibbonButtonObject
{
    RibbonElement element = nullptr;
    HWND popup = nullptr;
    int flag = 0;
};

struct RibbonPanelObject
{
    std::string name;
    std::wstring title;
    std::vector<RibbonButton> buttons;
    RibbonBar bar = nullptr;
    RibbonPanelImageProc imageProc = nullptr;
    bool pictureAsked = false;
    UniqueBitmap picture;
};

struct RibbonCategoryObject
{
    std::string name;
    std::wstring title;
    std::vector<RibbonPanel> panels;
    RibbonBar bar = nullptr;
};

// The editor's own tab, which stands before the plug-ins' categories and holds nothing of theirs.
inline constexpr size_t HomeTab = static_cast<size_t>(-1);

struct RibbonBarObject
{
    std::map<std::string, RibbonElement> elements; // every element of the bar, by name
    std::vector<RibbonCategory> categories;        // in the order of their tabs
    std::vector<RibbonButton> barButtons;          // beside the tabs
    size_t shownCategory = HomeTab;
};

template <>
struct ObjectBehind<RibbonElement>
{
    using Type = RibbonElementObject;
};

template <>
struct ObjectBehind<RibbonButton>
{
    using Type = RibbonButtonObject;
};

template <>
struct ObjectBehind<RibbonPanel>
{
    using Type = RibbonPanelObject;
};

template <>
struct ObjectBehind<RibbonCategory>
{
    using Type = RibbonCategoryObject;
};

template <>
struct ObjectBehind<RibbonBar>
{
    using Type = RibbonBarObject;
};

template <>
struct ObjectBehind<Frame>
{
    using Type = RibbonBar; // null for a frame without one
};

// The main frame's bar.
RibbonBar MainRibbon();

// Null when the bar has no element of that name.
RibbonElement FindRibbonElement(RibbonBar bar, const std::string& name);

// Each element of the bar in its place: the buttons of the categories, then those on the bar.
std::vector<RibbonElement> RibbonElements(RibbonBar bar);

// Asks every element's state procedure. True when a state changed.
bool AskRibbonStates(RibbonBar bar);

// Asks the element's image procedure, or the panel's, unless it was asked before.
void AskForPictures(RibbonElement element);
void AskForPicture(RibbonPanel panel);

// Lets every image procedure be asked again, as after a change of the display's settings.
void ForgetPictureRequests(RibbonBar bar);

// Asks the element's state first: a disabled element ignores the click. True when the click went through.
bool ClickRibbonElement(RibbonElement element);

// The picture that the element is drawn with at its size; null when it has none.
HBITMAP LargePictureOf(const RibbonElementObject& element);
HBITMAP SmallPictureOf(const RibbonElementObject& element);

// Gives each element's client data to its deleter and lets go of every handle of the bar's content, which leaves
// the bar empty.
void ClearRibbon(RibbonBar bar);
} // namespace sandbox
