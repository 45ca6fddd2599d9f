// The plug-in's ribbon category, built against a ribbon that notes what it is asked to do.
#include "base/HostStrings.h"
#include "core/GlobalHandler.h"
#include "res/PictureIds.h"
#include "sdk/HostApp.h"
#include "tests/support/PluginTest.h"
#include "ui/RibbonPainter.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace
{
// The painter finds a panel again by its name, while the title is what the user sees; the two can
// differ, as with the panel named Info whose title is Document Info.
struct NotedPanel
{
    std::string name;
    std::wstring title;
    RibbonPanelImageProc imageProc = nullptr;
    std::vector<WORD> images;
};

// A button and its element, which here are one.
struct NotedElement
{
    std::string panel; // empty for the button on the bar
    std::string name;
    std::wstring label, tooltipTitle, tooltipText;
    RibbonElementImageProc imageProc = nullptr;
    std::vector<std::pair<WORD, WORD>> images; // large, small; 0 for a null bitmap
    std::vector<WORD> extraImages;
    std::vector<WORD> addedImages;
    std::vector<int> shownImages;
    // The click procedure is expected on every element, while the button procedure is checked only
    // on the notification button.
    RibbonClickProc click = nullptr, buttonProc = nullptr;
    RibbonStateProc state = nullptr;
    void* data = nullptr;
    RibbonClientDataDeleter deleter = nullptr;
};

// The one ribbon of a test.
struct NotedRibbon
{
    bool shownAtStart = false; // the host tells the plug-in at start-up that it shows a ribbon
    bool hasBar = true;
    bool hasCategory = false;
    std::wstring categoryTitle;
    // Deques keep their elements in place when more are added at the end. The handles given out
    // are the addresses of these objects, so a vector that moved them while growing would leave
    // the painter with dead handles.
    std::deque<NotedPanel> panels;
    std::deque<NotedElement> elements;
    // Goes up with each bitmap loaded and down with each released, so 0 after a step means that
    // the painter gave back as many as it took.
    int bitmapsOut = 0;
    std::vector<WORD> bitmapsLoaded;
};
// The served functions capture nothing and find the test's ribbon through this pointer. It must be
// set before the first host call and stay valid until the last.
NotedRibbon* g_ribbon = nullptr;

// Handles are the addresses of the noted objects, and a bitmap is its picture id.
template <typename Handle, typename Object>
Handle HandleOf(Object& object)
{
    return reinterpret_cast<Handle>(&object);
}
// The way back from a handle to its object. The cast is unchecked, so the caller must name the
// type from which the handle was made.
template <typename Object, typename Handle>
Object& Behind(Handle handle)
{
    return *reinterpret_cast<Object*>(handle);
}
WORD IdOf(HostBitmap bitmap)
{
    return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(bitmap));
}
RibbonBar TheBar()
{
    return reinterpret_cast<RibbonBar>(g_ribbon);
}
RibbonCategory TheCategory()
{
    // The title's address serves only as a distinct handle that is not null; nothing reads through
    // it.
    return reinterpret_cast<RibbonCategory>(&g_ribbon->categoryTitle);
}

// Replaces the host's ribbon functions with ones that note their arguments in the ribbon behind
// g_ribbon. Find functions answer from what was added before, so a second painting in the same
// test meets the category and panels of the first.
void ServeRibbon(sandbox::HostTables& tables)
{
    tables.Serve(HostAppHasRibbonUI, [] { return g_ribbon->shownAtStart ? 1 : 0; });
    tables.Serve(HostAppGetRibbonBar, [](Frame frame) {
        // The painter is expected to ask for the bar without naming a frame.
        EXPECT_EQ(frame, nullptr);
        return g_ribbon->hasBar ? TheBar() : nullptr;
    });
    tables.Serve(HostRibbonFindCategory, [](RibbonBar, const char* name) {
        EXPECT_STREQ(name, "Ribbon_Category_Veltra");
        return g_ribbon->hasCategory ? TheCategory() : nullptr;
    });
    // Adding the category makes the find function above succeed from now on, which is how a test
    // can paint over an existing category.
    tables.Serve(HostRibbonAddCategory, [](RibbonBar, const char*, WideString title) {
        g_ribbon->hasCategory = true;
        g_ribbon->categoryTitle = TextOf(title);
        return TheCategory();
    });
    tables.Serve(HostRibbonFindPanel, [](RibbonCategory, const char* name) -> RibbonPanel {
        for (NotedPanel& panel : g_ribbon->panels)
        {
            if (panel.name == name)
                return HandleOf<RibbonPanel>(panel);
        }
        return nullptr;
    });
    tables.Serve(HostRibbonAddPanel, [](RibbonCategory, const char* name, WideString title, int) {
        return HandleOf<RibbonPanel>(g_ribbon->panels.emplace_back(NotedPanel{name, TextOf(title), nullptr, {}}));
    });
    tables.Serve(HostRibbonSetPanelImageCallback,
                 [](RibbonPanel panel, RibbonPanelImageProc proc) { Behind<NotedPanel>(panel).imageProc = proc; });
    tables.Serve(HostRibbonSetPanelImage, [](RibbonPanel panel, HostBitmap bitmap) {
        Behind<NotedPanel>(panel).images.push_back(IdOf(bitmap));
    });
    tables.Serve(HostRibbonAddButton, [](RibbonPanel panel, int, const char* name, WideString label, int place) {
        // Every panel button must be added with place -1. The tests read the buttons in the order
        // of these calls.
        EXPECT_EQ(place, -1);
        NotedElement& element = g_ribbon->elements.emplace_back();
        element.panel = Behind<NotedPanel>(panel).name;
        element.name = name;
        element.label = TextOf(label);
        return HandleOf<RibbonButton>(element);
    });
    // A button on the bar has no panel, so its panel name stays empty and ElementNames lists it
    // with nothing before the slash, as in /VeltraNotification.
    tables.Serve(HostRibbonAddCategoryButton, [](RibbonBar, int, const char* name, WideString title, int) {
        NotedElement& element = g_ribbon->elements.emplace_back();
        element.name = name;
        element.label = TextOf(title);
        return HandleOf<RibbonButton>(element);
    });
    // Button and element are the same noted object, so turning one handle into the other changes
    // only its type and keeps the address.
    tables.Serve(HostRibbonGetElement, [](RibbonButton button) { return reinterpret_cast<RibbonElement>(button); });
    tables.Serve(HostRibbonGetButton, [](RibbonElement element) { return reinterpret_cast<RibbonButton>(element); });
    tables.Serve(HostRibbonSetImageCallback, [](RibbonElement element, RibbonElementImageProc proc) {
        Behind<NotedElement>(element).imageProc = proc;
    });
    tables.Serve(HostRibbonSetTooltipTitle, [](RibbonElement element, WideString text) {
        Behind<NotedElement>(element).tooltipTitle = TextOf(text);
    });
    tables.Serve(HostRibbonSetTooltipText, [](RibbonElement element, WideString text) {
        Behind<NotedElement>(element).tooltipText = TextOf(text);
    });
    tables.Serve(HostRibbonSetImages, [](RibbonElement element, HostBitmap large, HostBitmap small) {
        Behind<NotedElement>(element).images.emplace_back(IdOf(large), IdOf(small));
    });
    tables.Serve(HostRibbonSetExtraImage, [](RibbonElement element, HostBitmap extra) {
        Behind<NotedElement>(element).extraImages.push_back(IdOf(extra));
    });
    // The image numbers are made up so that they can be told apart: the large one is 100, the
    // small one 200 plus the count of images added. The first image added to an element thus gets
    // 201, the number that the notification test expects.
    tables.Serve(HostRibbonAddImage, [](RibbonElement element, int, HostBitmap bitmap, int* large, int* small) {
        auto& added = Behind<NotedElement>(element).addedImages;
        added.push_back(IdOf(bitmap));
        *large = 100;
        *small = 200 + static_cast<int>(added.size());
    });
    // Only the small image may be switched: the checks require 0 for the plain argument and no
    // image for the large one, and the small number is noted.
    tables.Serve(HostRibbonShowElement, [](RibbonElement element, int plain, int large, int small) {
        EXPECT_EQ(plain, 0);
        EXPECT_EQ(large, NoRibbonImage);
        Behind<NotedElement>(element).shownImages.push_back(small);
    });
    tables.Serve(HostRibbonButtonSetPopup, [](RibbonButton, HWND popup) { EXPECT_EQ(popup, nullptr); });
    tables.Serve(HostRibbonButtonSetFlag, [](RibbonButton, int flag) { EXPECT_EQ(flag, 0); });
    tables.Serve(HostRibbonSetButtonProc,
                 [](RibbonElement element, RibbonClickProc proc) { Behind<NotedElement>(element).buttonProc = proc; });
    tables.Serve(HostRibbonSetClickProc,
                 [](RibbonElement element, RibbonClickProc proc) { Behind<NotedElement>(element).click = proc; });
    tables.Serve(HostRibbonSetStateProc,
                 [](RibbonElement element, RibbonStateProc proc) { Behind<NotedElement>(element).state = proc; });
    tables.Serve(HostRibbonSetClientData, [](RibbonElement element, void* data, RibbonClientDataDeleter deleter) {
        Behind<NotedElement>(element).data = data;
        Behind<NotedElement>(element).deleter = deleter;
    });
    // The picture id itself becomes the handle, so IdOf can read it back later and a null bitmap
    // reads as 0. No real resource is loaded, only counted.
    tables.Serve(HostBitmapLoadResource, [](HINSTANCE, WORD id) {
        ++g_ribbon->bitmapsOut;
        g_ribbon->bitmapsLoaded.push_back(id);
        return reinterpret_cast<HostBitmap>(static_cast<std::uintptr_t>(id));
    });
    tables.Serve(HostBitmapRelease, [](HostBitmap) { --g_ribbon->bitmapsOut; });
}

// Paints the plug-in's ribbon into a NotedRibbon. The constructor serves the host functions before
// SetUp loads the plug-in, because the plug-in may already ask for the ribbon while it starts.
class Ribbon : public PluginTest
{
protected:
    Ribbon()
    {
        g_ribbon = &ribbon;
        ServeRibbon(editor.tables);
    }

    // The host gives the client data back when its elements go.
    ~Ribbon() override
    {
        // Standing in for the host, this passes each element's data to the deleter that came with
        // it. Elements without a deleter are skipped, and g_ribbon is cleared only afterwards.
        for (const NotedElement& element : ribbon.elements)
        {
            if (element.deleter)
                element.deleter(element.data);
        }
        g_ribbon = nullptr;
    }

    // Unless a test says otherwise, the host shows no ribbon at start-up, and the test paints one itself.
    void SetUp() override { Load(); }

    // Each call paints with a new painter, so a second call in one test knows of the first only
    // through what the host functions report.
    static bool Build() { return CRibbonUIPainter().Paint(); }

    // A missing name fails the test but still has to return a reference, so the first element is
    // handed back. That needs at least one element, so callers first make sure that Build
    // succeeded.
    NotedElement& Element(const std::string& name)
    {
        for (NotedElement& element : ribbon.elements)
        {
            if (element.name == name)
                return element;
        }
        ADD_FAILURE() << "no element " << name;
        return ribbon.elements.front();
    }

    // Reads through the client data, so the data must be known not to be null, as the test below
    // asserts before calling.
    static RibbonCommand CommandOf(const NotedElement& element)
    {
        return static_cast<const RibbonElementClientData*>(element.data)->command;
    }

    std::vector<std::string> ElementNames() const
    {
        std::vector<std::string> names;
        for (const NotedElement& element : ribbon.elements)
            names.push_back(element.panel + "/" + element.name);
        return names;
    }

    NotedRibbon ribbon;
};

TEST_F(Ribbon, TheFullEditorGetsEveryPanelAndButtonInOrderEachBoundToItsCommand)
{
    ASSERT_TRUE(Build());
    EXPECT_EQ(ribbon.categoryTitle, L"Connect");
    ASSERT_EQ(ribbon.panels.size(), 3u);
    EXPECT_EQ(ribbon.panels[0].title, L"Create Veltra");
    EXPECT_EQ(ribbon.panels[1].title, L"Document Info");
    EXPECT_EQ(ribbon.panels[2].title, L"Tutorials");
    // The order matters as much as the names: ElementsAre compares the elements one by one in the
    // order in which the painter added them, with the button on the bar last.
    EXPECT_THAT(ElementNames(),
                ElementsAre("Create Veltra/AddcDocID", "Create Veltra/Document Vesion Publish",
                            "Create Veltra/Open Message", "Create Veltra/UpdatecDocID", "Info/Homepage Private Control",
                            "Info/Version History", "Info/Related People", "Tutorial/Tutorial", "/VeltraNotification"));

    const std::pair<const char*, RibbonCommand> commands[] = {
        {"AddcDocID", RibbonCommand::ConvertTovTL},
        {"Document Vesion Publish", RibbonCommand::RegisterNewVersion},
        {"Open Message", RibbonCommand::ConfigureOpenMessage},
        {"UpdatecDocID", RibbonCommand::Clone},
        {"Homepage Private Control", RibbonCommand::DocHomePage},
        {"Version History", RibbonCommand::VersionHistory},
        {"Related People", RibbonCommand::RelatedPeople},
        {"Tutorial", RibbonCommand::Tutorials},
        {"VeltraNotification", RibbonCommand::OpenNotifications},
    };
    for (const auto& [name, command] : commands)
    {
        const NotedElement& element = Element(name);
        ASSERT_NE(element.data, nullptr) << name;
        EXPECT_EQ(CommandOf(element), command) << name;
        // The client data must hold the handle of its own element. The test rebuilds that handle
        // from the object's address, the way HandleOf made it.
        EXPECT_EQ(static_cast<const RibbonElementClientData*>(element.data)->element,
                  reinterpret_cast<RibbonElement>(const_cast<NotedElement*>(&element)))
            << name;
        EXPECT_NE(element.click, nullptr) << name;
        EXPECT_NE(element.state, nullptr) << name;
    }

    const NotedElement& convert = Element("AddcDocID");
    EXPECT_EQ(convert.label, L"Convert to vTL");
    EXPECT_EQ(convert.tooltipTitle, L"Convert to vTL");
    EXPECT_EQ(convert.tooltipText, L"Convert your documents to Veltra for protection, tracking, and more");
    const NotedElement& notifications = Element("VeltraNotification");
    EXPECT_EQ(notifications.label, L"Open Notifications");
    EXPECT_EQ(notifications.tooltipTitle, L"Open Notifications");
    EXPECT_NE(notifications.buttonProc, nullptr);
    // The notification button's pictures are already loaded during Build, so 0 here shows that
    // they were released again.
    EXPECT_EQ(ribbon.bitmapsOut, 0);
}

TEST_F(Ribbon, TheReaderHasNeitherTheOpenMessageNorTheCloneButton)
{
    // The name changes after the plug-in has loaded but before Build, so the painter has to look
    // at it when it paints.
    editor.facts.name = "Kelvane Reader";
    ASSERT_TRUE(Build());
    EXPECT_THAT(ElementNames(),
                AllOf(Not(Contains("Create Veltra/Open Message")), Not(Contains("Create Veltra/UpdatecDocID")),
                      Contains("Create Veltra/AddcDocID")));
}

TEST_F(Ribbon, EachButtonGetsItsPicturesOfTheScreensSizeOnceAndEachPanelAsOftenAsItAsks)
{
    ASSERT_TRUE(Build());
    // The expected sizes follow the flag that the plug-in has set, so the test holds on screens of
    // either kind.
    const bool highDpi = CGlobalHandler::GetInstance().m_bHighDpi;

    struct Pictures
    {
        const char* name;
        WORD small16, small24, large32, large48;
        bool hasLarge; // else the large size is only the extra picture
    };
    // An example at normal resolution: the clone button has no large picture, so its images are 0
    // and IDB_CLONE_16, and IDB_CLONE_32 arrives only as the extra picture. The convert button
    // gets IDB_CONVERT_32 in both places.
    const Pictures expected[] = {
        {"AddcDocID", IDB_CONVERT_16, IDB_CONVERT_24, IDB_CONVERT_32, IDB_CONVERT_48, true},
        {"Document Vesion Publish", IDB_REGISTER_VERSION_16, IDB_REGISTER_VERSION_24, IDB_REGISTER_VERSION_32,
         IDB_REGISTER_VERSION_48, true},
        {"Open Message", IDB_OPEN_MESSAGE_16, IDB_OPEN_MESSAGE_24, IDB_OPEN_MESSAGE_32, IDB_OPEN_MESSAGE_48, false},
        {"UpdatecDocID", IDB_CLONE_16, IDB_CLONE_24, IDB_CLONE_32, IDB_CLONE_48, false},
        {"Homepage Private Control", IDB_HOMEPAGE_16, IDB_HOMEPAGE_24, IDB_HOMEPAGE_32, IDB_HOMEPAGE_48, true},
        {"Version History", IDB_VERSION_HISTORY_16, IDB_VERSION_HISTORY_24, IDB_VERSION_HISTORY_32,
         IDB_VERSION_HISTORY_48, true},
        {"Related People", IDB_RELATED_PEOPLE_16, IDB_RELATED_PEOPLE_24, IDB_RELATED_PEOPLE_32, IDB_RELATED_PEOPLE_48,
         true},
        {"Tutorial", IDB_TUTORIALS_16, IDB_TUTORIALS_24, IDB_TUTORIALS_32, IDB_TUTORIALS_48, true},
    };
    for (const Pictures& pictures : expected)
    {
        NotedElement& element = Element(pictures.name);
        ASSERT_NE(element.imageProc, nullptr) << pictures.name;
        // Build has loaded the notification button's pictures, and each earlier button in this
        // loop has loaded its own; clearing the list leaves only the loads of this one.
        ribbon.bitmapsLoaded.clear();
        // The host may ask for an element's pictures again and again. The second call must set
        // nothing and load nothing.
        element.imageProc(reinterpret_cast<RibbonElement>(&element));
        element.imageProc(reinterpret_cast<RibbonElement>(&element));

        const WORD small = highDpi ? pictures.small24 : pictures.small16;
        const WORD large = highDpi ? pictures.large48 : pictures.large32;
        EXPECT_THAT(element.images, ElementsAre(std::pair<WORD, WORD>{pictures.hasLarge ? large : WORD{0}, small}))
            << pictures.name << ": once, however often the host asks";
        EXPECT_THAT(element.extraImages, ElementsAre(large)) << pictures.name;
        // Where the large picture serves both as the large image and as the extra one, it must
        // still be loaded once and shared.
        EXPECT_THAT(ribbon.bitmapsLoaded, testing::UnorderedElementsAre(small, large))
            << pictures.name << ": each made once";
    }

    // Panels use only the small picture, that of their first button. The array follows the order
    // in which the panels were added, since the loop below pairs the two by index.
    const WORD panelPictures[] = {highDpi ? WORD{IDB_CONVERT_24} : WORD{IDB_CONVERT_16},
                                  highDpi ? WORD{IDB_HOMEPAGE_24} : WORD{IDB_HOMEPAGE_16},
                                  highDpi ? WORD{IDB_TUTORIALS_24} : WORD{IDB_TUTORIALS_16}};
    for (size_t i = 0; i < ribbon.panels.size(); ++i)
    {
        NotedPanel& panel = ribbon.panels[i];
        ASSERT_NE(panel.imageProc, nullptr) << panel.name;
        panel.imageProc(reinterpret_cast<RibbonPanel>(&panel));
        panel.imageProc(reinterpret_cast<RibbonPanel>(&panel));
        // Unlike a button, a panel gets its picture on every request, so two calls leave the same
        // id twice.
        EXPECT_THAT(panel.images, ElementsAre(panelPictures[i], panelPictures[i])) << panel.name;
    }
    // Although panels load again each time, every bitmap must have been released once the
    // callbacks are through.
    EXPECT_EQ(ribbon.bitmapsOut, 0);
}

TEST_F(Ribbon, TheNotificationButtonShowsUnreadNotificationsAtOnce)
{
    for (const bool unread : {false, true})
    {
        // The assignment resets the noted state in place, so g_ribbon stays valid. With
        // hasCategory false again, the second round builds everything anew and does not meet the
        // first round's category.
        ribbon = {};
        // The flag has to be set before Build, since the test is about the picture shown as soon
        // as the button exists, without a later update.
        CGlobalHandler::GetInstance().m_bHasUnreadNotification = unread;
        ASSERT_TRUE(Build());
        const NotedElement& button = Element("VeltraNotification");
        EXPECT_THAT(button.images, ElementsAre(std::pair<WORD, WORD>{IDB_NOTIFICATIONS, IDB_NOTIFICATIONS}));
        EXPECT_THAT(button.addedImages, ElementsAre(IDB_NOTIFICATIONS_UNREAD));
        // The painter must keep the small image number that the host handed out, here 200 + 1,
        // because that number is what shows the unread picture, as the next check confirms.
        EXPECT_EQ(CGlobalHandler::GetInstance().m_nNotificationImage, 201);
        if (unread)
            EXPECT_THAT(button.shownImages, ElementsAre(201));
        else
            EXPECT_THAT(button.shownImages, IsEmpty());
        // The data is given back by hand because the next round's reset would drop the elements
        // without calling their deleters. The list is then emptied so that the fixture's
        // destructor does not delete the same data again.
        for (const NotedElement& element : ribbon.elements)
            element.deleter(element.data);
        ribbon.elements.clear();
    }
}

TEST_F(Ribbon, AnExistingCategoryAndItsPanelsGetNoSecondSetOfButtons)
{
    ASSERT_TRUE(Build());
    const size_t elements = ribbon.elements.size();
    // The second painting finds the category and the three panels. The eight panel buttons are not
    // repeated, so the count goes from 9 to 10 with the one button on the bar.
    ASSERT_TRUE(Build());
    EXPECT_EQ(ribbon.panels.size(), 3u);
    EXPECT_EQ(ribbon.elements.size(), elements + 1) << "only a notification button is added again";
    EXPECT_EQ(ribbon.elements.back().name, "VeltraNotification");
}

TEST_F(Ribbon, NoBarBuildsNothingAndNeitherDoesAServiceThatIsOff)
{
    ribbon.hasBar = false;
    // The two cases report differently: without a bar Paint returns false, while with the service
    // off it returns true and still adds neither a category nor a button.
    EXPECT_FALSE(Build());
    ribbon.hasBar = true;
    editor.facts.serviceOff = true;
    EXPECT_TRUE(Build());
    EXPECT_FALSE(ribbon.hasCategory);
    EXPECT_THAT(ribbon.elements, IsEmpty());
}
} // namespace

// The same fixture with a host that shows its ribbon from the beginning, so the plug-in paints
// while it loads and the tests do not call Build.
class RibbonAtStart : public Ribbon
{
protected:
    // The flag must be set in the constructor: it runs after the base class has served the host
    // functions, but before SetUp loads the plug-in, which reads the flag at that time.
    RibbonAtStart() { ribbon.shownAtStart = true; }
};

TEST_F(RibbonAtStart, IsBuiltOnceWhenTheHostCreatesItsUserInterface)
{
    // Everything noted here comes from the loading in SetUp. One panel button and the button on
    // the bar stand for the whole ribbon, whose full content is checked above.
    EXPECT_THAT(ElementNames(), Contains("Create Veltra/AddcDocID"));
    EXPECT_THAT(ElementNames(), Contains("/VeltraNotification"));
    EXPECT_NE(CGlobalHandler::GetInstance().m_pUIPainter, nullptr);
}

TEST_F(RibbonAtStart, AUserInterfaceWithoutARibbonReleasesTheEarlierPainter)
{
    // A weak pointer watches the painter without keeping it alive, so it can show that the plug-in
    // let go of its last reference.
    const std::weak_ptr<CUIPainter> earlier = CGlobalHandler::GetInstance().m_pUIPainter;
    ASSERT_FALSE(earlier.expired());
    ribbon.shownAtStart = false;
    // The host now reports no ribbon, so creating the user interface again must leave the plug-in
    // with no painter at all, neither the earlier one nor a new one.
    editor.plugin.RecreateUserInterface();
    EXPECT_TRUE(earlier.expired());
    EXPECT_EQ(CGlobalHandler::GetInstance().m_pUIPainter, nullptr);
}
