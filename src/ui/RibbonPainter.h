// The plug-in's category on the host's ribbon: its panels, its buttons and the pictures that the host asks for. For
// the host's user-interface thread.
#pragma once

#include "sdk/HostRibbon.h"
#include "ui/UIPainter.h"
#include "ui/UiEventHandler.h"

#include <windows.h>

#include <cstdint>
#include <map>

// The notification button on the ribbon's bar, by which the host and its drop-down know it.
inline constexpr char NotificationButtonName[] = "VeltraNotification";

class CRibbonUIPainter final : public CUIPainter
{
public:
    bool Paint() override { return BuildRibbon(); }

    // Builds the category, or completes it when the host already has it. True too when the host switched the service
    // off and nothing was built.
    static bool BuildRibbon();

    // Picture ids of 0 stand for none; an extra picture of 0 is the large one.
    static RibbonElement AddButton(RibbonPanel panel, const char* name, int labelId, WORD smallId, WORD largeId,
                                   int tooltipTitleId, int tooltipTextId, WORD extraId);
    static void SetPanelImage(RibbonPanel panel, WORD pictureId);
    static void BindCommand(RibbonElement element, RibbonCommand command);

    // The host's requests for pictures. A button is served once; a panel every time it asks.
    static void OnPanelImage(RibbonPanel panel);
    static void OnElementImage(RibbonElement element);
};

// The pictures that each button is still to get, and those of each panel. Only the user-interface thread touches them.
struct ElementIcons
{
    WORD small;
    WORD large;
    WORD extra;
};
inline std::map<std::uintptr_t, ElementIcons> RibbonElementIcons;
inline std::map<std::uintptr_t, WORD> RibbonPanelIcons;
