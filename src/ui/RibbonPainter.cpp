#include "ui/RibbonPainter.h"

#include "base/HostFacts.h"
#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "core/GlobalHandler.h"
#include "res/PictureIds.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "win/Guard.h"

#include <array>
#include <memory>
#include <string_view>

namespace
{
constexpr char CategoryName[] = "Ribbon_Category_Veltra";

// A picture at the normal size and at the size for screens of 144 dots per inch; 0: none.
struct Picture
{
    WORD normal;
    WORD highDpi;

    WORD For(bool highDpiScreen) const { return highDpiScreen ? highDpi : normal; }
};
constexpr Picture NoPicture{0, 0};

struct PanelRow
{
    const char* name;
    int titleId;
    Picture picture;
};

constexpr std::array Panels{
    PanelRow{"Create Veltra", IDS_PANEL_CREATE, {IDB_CONVERT_16, IDB_CONVERT_24}},
    PanelRow{"Info", IDS_PANEL_INFO, {IDB_HOMEPAGE_16, IDB_HOMEPAGE_24}},
    PanelRow{"Tutorial", IDS_PANEL_TUTORIALS, {IDB_TUTORIALS_16, IDB_TUTORIALS_24}},
};

struct ButtonRow
{
    const char* name; // the host and other plug-ins find the button by it, so it stays as it is spelled
    const char* panel;
    RibbonCommand command;
    int labelId;
    int tooltipTitleId;
    int tooltipTextId;
    Picture small;
    Picture large;
    Picture extra; // none: the large one
    bool fullEditorOnly;
};

// In the order in which they appear.
constexpr std::array Buttons{
    ButtonRow{"AddcDocID",
              "Create Veltra",
              RibbonCommand::ConvertTovTL,
              IDS_CONVERT,
              IDS_CONVERT,
              IDS_CONVERT_TIP,
              {IDB_CONVERT_16, IDB_CONVERT_24},
              {IDB_CONVERT_32, IDB_CONVERT_48},
              NoPicture,
              false},
    ButtonRow{"Document Vesion Publish",
              "Create Veltra",
              RibbonCommand::RegisterNewVersion,
              IDS_REGISTER_VERSION,
              IDS_REGISTER_VERSION_TIP_TITLE,
              IDS_REGISTER_VERSION_TIP,
              {IDB_REGISTER_VERSION_16, IDB_REGISTER_VERSION_24},
              {IDB_REGISTER_VERSION_32, IDB_REGISTER_VERSION_48},
              NoPicture,
              false},
    ButtonRow{"Open Message",
              "Create Veltra",
              RibbonCommand::ConfigureOpenMessage,
              IDS_CONFIGURE_OPEN_MESSAGE,
              IDS_CONFIGURE_OPEN_MESSAGE_TIP_TITLE,
              IDS_CONFIGURE_OPEN_MESSAGE_TIP,
              {IDB_OPEN_MESSAGE_16, IDB_OPEN_MESSAGE_24},
              NoPicture,
              {IDB_OPEN_MESSAGE_32, IDB_OPEN_MESSAGE_48},
              true},
    ButtonRow{"UpdatecDocID",
              "Create Veltra",
              RibbonCommand::Clone,
              IDS_CLONE,
              IDS_CLONE,
              IDS_CLONE_TIP,
              {IDB_CLONE_16, IDB_CLONE_24},
              NoPicture,
              {IDB_CLONE_32, IDB_CLONE_48},
              true},
    ButtonRow{"Homepage Private Control",
              "Info",
              RibbonCommand::DocHomePage,
              IDS_HOMEPAGE,
              IDS_HOMEPAGE_TIP_TITLE,
              IDS_HOMEPAGE_TIP,
              {IDB_HOMEPAGE_16, IDB_HOMEPAGE_24},
              {IDB_HOMEPAGE_32, IDB_HOMEPAGE_48},
              NoPicture,
              false},
    ButtonRow{"Version History",
              "Info",
              RibbonCommand::VersionHistory,
              IDS_VERSION_HISTORY,
              IDS_VERSION_HISTORY_TIP_TITLE,
              IDS_VERSION_HISTORY_TIP,
              {IDB_VERSION_HISTORY_16, IDB_VERSION_HISTORY_24},
              {IDB_VERSION_HISTORY_32, IDB_VERSION_HISTORY_48},
              NoPicture,
              false},
    ButtonRow{"Related People",
              "Info",
              RibbonCommand::RelatedPeople,
              IDS_RELATED_PEOPLE,
              IDS_RELATED_PEOPLE_TIP_TITLE,
              IDS_RELATED_PEOPLE_TIP,
              {IDB_RELATED_PEOPLE_16, IDB_RELATED_PEOPLE_24},
              {IDB_RELATED_PEOPLE_32, IDB_RELATED_PEOPLE_48},
              NoPicture,
              false},
    ButtonRow{"Tutorial",
              "Tutorial",
              RibbonCommand::Tutorials,
              IDS_TUTORIALS,
              IDS_TUTORIALS,
              IDS_TUTORIALS_TIP,
              {IDB_TUTORIALS_16, IDB_TUTORIALS_24},
              {IDB_TUTORIALS_32, IDB_TUTORIALS_48},
              NoPicture,
              false},
};

std::uintptr_t KeyOf(const void* handle)
{
    return reinterpret_cast<std::uintptr_t>(handle);
}

CHostWideString HostText(int id)
{
    return CHostWideString(LoadHostCString(id));
}

void AddPanelButtons(RibbonPanel panel, const PanelRow& row, bool highDpi, bool fullEditor)
{
    for (const ButtonRow& button : Buttons)
    {
        if (std::string_view(button.panel) != row.name || (button.fullEditorOnly && !fullEditor))
            continue;
        const RibbonElement element = CRibbonUIPainter::AddButton(
            panel, button.name, button.labelId, button.small.For(highDpi), button.large.For(highDpi),
            button.tooltipTitleId, button.tooltipTextId, button.extra.For(highDpi));
        CRibbonUIPainter::BindCommand(element, button.command);
    }
}

// An existing panel keeps the buttons that it has. False when the host refuses a new one.
bool BuildPanel(RibbonCategory category, const PanelRow& row, bool highDpi, bool fullEditor)
{
    if (HostRibbonFindPanel(category, row.name))
        return true;
    const RibbonPanel panel = HostRibbonAddPanel(category, row.name, HostText(row.titleId).Get(), 0);
    if (!panel)
        return false;
    CRibbonUIPainter::SetPanelImage(panel, row.picture.For(highDpi));
    AddPanelButtons(panel, row, highDpi, fullEditor);
    return true;
}

void AddNotificationButton(RibbonBar bar)
{
    CGlobalHandler& handler = CGlobalHandler::GetInstance();
    const RibbonButton button =
        HostRibbonAddCategoryButton(bar, 0, NotificationButtonName, HostText(IDS_OPEN_NOTIFICATIONS).Get(), 0);
    const RibbonElement element = HostRibbonGetElement(button);
    {
        const UniqueHostBitmap plain = LoadHostBitmap(IDB_NOTIFICATIONS);
        HostRibbonSetImages(element, plain.Get(), plain.Get());
    }
    {
        const UniqueHostBitmap unread = LoadHostBitmap(IDB_NOTIFICATIONS_UNREAD);
        int largeIndex = NoRibbonImage;
        int smallIndex = NoRibbonImage;
        HostRibbonAddImage(element, 0, unread.Get(), &largeIndex, &smallIndex);
        handler.m_nNotificationImage = smallIndex;
    }
    if (element && handler.m_bHasUnreadNotification)
        HostRibbonShowElement(element, 0, NoRibbonImage, handler.m_nNotificationImage);

    HostRibbonSetTooltipTitle(element, HostText(IDS_OPEN_NOTIFICATIONS).Get());
    CRibbonUIPainter::BindCommand(element, RibbonCommand::OpenNotifications);
    const RibbonButton own = HostRibbonGetButton(element);
    HostRibbonButtonSetPopup(own, nullptr);
    HostRibbonButtonSetFlag(own, 0);
    HostRibbonSetButtonProc(element, Guarded<CUserUIEventHandler::OnRibbonClick>);
}
} // namespace

bool CRibbonUIPainter::BuildRibbon()
{
    const RibbonBar bar = HostAppGetRibbonBar(nullptr);
    if (!bar)
        return false;
    if (HostExtIsServiceOff())
        return true;

    RibbonCategory category = HostRibbonFindCategory(bar, CategoryName);
    if (!category)
        category = HostRibbonAddCategory(bar, CategoryName, HostText(IDS_CATEGORY_CONNECT).Get());
    if (!category)
        return false;

    const bool highDpi = CGlobalHandler::GetInstance().m_bHighDpi;
    const bool fullEditor = IsLumora();
    for (const PanelRow& panel : Panels)
    {
        if (!BuildPanel(category, panel, highDpi, fullEditor))
            return false;
    }
    AddNotificationButton(bar);
    return true;
}

RibbonElement CRibbonUIPainter::AddButton(RibbonPanel panel, const char* name, int labelId, WORD smallId, WORD largeId,
                                          int tooltipTitleId, int tooltipTextId, WORD extraId)
{
    const RibbonButton button = HostRibbonAddButton(panel, 0, name, HostText(labelId).Get(), -1);
    const RibbonElement element = HostRibbonGetElement(button);
    RibbonElementIcons[KeyOf(element)] = {smallId, largeId, extraId ? extraId : largeId};
    HostRibbonSetImageCallback(element, Guarded<OnElementImage>);
    HostRibbonSetTooltipTitle(element, HostText(tooltipTitleId).Get());
    HostRibbonSetTooltipText(element, HostText(tooltipTextId).Get());
    return element;
}

void CRibbonUIPainter::SetPanelImage(RibbonPanel panel, WORD pictureId)
{
    RibbonPanelIcons[KeyOf(panel)] = pictureId;
    HostRibbonSetPanelImageCallback(panel, Guarded<OnPanelImage>);
}

void CRibbonUIPainter::BindCommand(RibbonElement element, RibbonCommand command)
{
    if (!element)
        return;
    HostRibbonSetClickProc(element, Guarded<CUserUIEventHandler::OnRibbonClick>);
    HostRibbonSetStateProc(element, Guarded<CUserUIEventHandler::OnRibbonUpdateState>);
    // The host owns the record from here on, and gives it to the deleter when the element goes.
    auto data = std::make_unique<RibbonElementClientData>();
    *data = {command, element};
    HostRibbonSetClientData(element, data.release(), Guarded<CUserUIEventHandler::DeleteClientData>);
} // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)

void CRibbonUIPainter::OnPanelImage(RibbonPanel panel)
{
    const auto icon = RibbonPanelIcons.find(KeyOf(panel));
    if (icon == RibbonPanelIcons.end())
        return;
    const UniqueHostBitmap picture = LoadHostBitmap(icon->second);
    HostRibbonSetPanelImage(panel, picture.Get());
}

void CRibbonUIPainter::OnElementImage(RibbonElement element)
{
    const auto entry = RibbonElementIcons.find(KeyOf(element));
    if (entry == RibbonElementIcons.end())
        return;
    const ElementIcons icons = entry->second;
    const auto load = [](WORD id) { return id ? LoadHostBitmap(id) : UniqueHostBitmap(); };
    const UniqueHostBitmap large = load(icons.large);
    const UniqueHostBitmap small = load(icons.small);
    // Most buttons are drawn large with their large picture, and the host copies what it is given, so a picture is
    // made once for both.
    const UniqueHostBitmap extra = icons.extra == icons.large ? UniqueHostBitmap() : load(icons.extra);
    HostRibbonSetImages(element, large.Get(), small.Get());
    HostRibbonSetExtraImage(element, icons.extra == icons.large ? large.Get() : extra.Get());
    RibbonElementIcons.erase(entry);
}
