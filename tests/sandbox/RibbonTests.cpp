// The stand-in editor's ribbon, built as a plug-in builds it through the host's operations.
#include "base/HostStrings.h"
#include "sandbox/editor/Ribbon.h"
#include "tests/support/HostTest.h"

#include <list>

namespace
{
constexpr WORD SomePicture = 9000; // in the test's own resources

// What the test's plug-in heard. Its procedures are plain functions, as a plug-in's are.
struct Heard
{
    int elementPictureRequests = 0;
    int panelPictureRequests = 0;
    std::vector<std::string> clicks;
    std::vector<std::string> deleted;
    bool enabled = true;
    std::list<std::string> names; // each element's client data, which outlives the editor
};
Heard g_heard;

HostBitmap LoadSomePicture()
{
    return HostBitmapLoadResource(GetModuleHandleW(nullptr), SomePicture);
}

// As a plug-in does: the pictures once, released right after they were handed over.
void GiveElementPictures(RibbonElement element)
{
    if (++g_heard.elementPictureRequests > 1)
        return;
    const HostBitmap large = LoadSomePicture(), small = LoadSomePicture();
    HostRibbonSetImages(element, large, small);
    HostBitmapRelease(large);
    HostBitmapRelease(small);
}

void GivePanelPicture(RibbonPanel panel)
{
    ++g_heard.panelPictureRequests;
    const HostBitmap picture = LoadSomePicture();
    HostRibbonSetPanelImage(panel, picture);
    HostBitmapRelease(picture);
}

void Clicked(void* data)
{
    g_heard.clicks.push_back("click " + *static_cast<std::string*>(data));
}

void ButtonClicked(void* data)
{
    g_heard.clicks.push_back("button " + *static_cast<std::string*>(data));
}

int IsEnabled(void*)
{
    return g_heard.enabled;
}

void DeleteData(void* data)
{
    g_heard.deleted.push_back(*static_cast<std::string*>(data));
}

class Ribbon : public HostTest
{
protected:
    Ribbon()
    {
        g_heard = {};
        ShowWindow(editor.frame.Handle(), SW_SHOW);
        const RibbonBar bar = HostAppGetRibbonBar(nullptr);
        const RibbonCategory category = HostRibbonAddCategory(bar, "Ours", CHostWideString(L"Ours").Get());
        panel = HostRibbonAddPanel(category, "Tools", CHostWideString(L"Tools").Get(), 0);
        HostRibbonSetPanelImageCallback(panel, GivePanelPicture);
        convert = AddButton("Convert");
        // The editor starts on its own tab; the user picks ours.
        editor.frame.Ribbon().ChooseTab(L"Ours");
    }

    RibbonElement AddButton(const std::string& name)
    {
        const RibbonElement element =
            HostRibbonGetElement(HostRibbonAddButton(panel, 0, name.c_str(), CHostWideString(L"Label").Get(), -1));
        HostRibbonSetImageCallback(element, GiveElementPictures);
        HostRibbonSetTooltipTitle(element, CHostWideString(L"Convert").Get());
        HostRibbonSetTooltipText(element, CHostWideString(L"Makes it tracked").Get());
        HostRibbonSetClickProc(element, Clicked);
        HostRibbonSetStateProc(element, IsEnabled);
        HostRibbonSetClientData(element, &g_heard.names.emplace_back(name), DeleteData);
        return element;
    }

    HWND Strip() const { return editor.frame.Ribbon().Handle(); }

    void Draw() const
    {
        InvalidateRect(Strip(), nullptr, FALSE);
        UpdateWindow(Strip());
    }

    // Down and up in the middle of the element, as the user clicks it.
    void ClickWithTheMouse(RibbonElement element) const
    {
        const RECT place = editor.frame.Ribbon().PlaceOf(element).value();
        const LPARAM middle = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        SendMessageW(Strip(), WM_MOUSEMOVE, 0, middle);
        SendMessageW(Strip(), WM_LBUTTONDOWN, MK_LBUTTON, middle);
        SendMessageW(Strip(), WM_LBUTTONUP, 0, middle);
    }

    RibbonPanel panel;
    RibbonElement convert;
};

TEST_F(Ribbon, AsksForPicturesWhenItFirstDrawsAndKeepsItsCopiesThroughALaterRequest)
{
    EXPECT_EQ(g_heard.elementPictureRequests, 0);
    Draw();
    Draw();
    EXPECT_EQ(g_heard.elementPictureRequests, 1);
    EXPECT_EQ(g_heard.panelPictureRequests, 1);
    ASSERT_TRUE(editor.handles[convert].large);
    EXPECT_TRUE(editor.handles[convert].small);

    // After a change of the display's settings both are asked again; the element's answer sets nothing.
    SendMessageW(editor.frame.Handle(), WM_SETTINGCHANGE, 0, 0);
    Draw();
    EXPECT_EQ(g_heard.elementPictureRequests, 2);
    EXPECT_EQ(g_heard.panelPictureRequests, 2);
    EXPECT_TRUE(editor.handles[convert].large);
    EXPECT_TRUE(editor.handles[panel].picture);
}

TEST_F(Ribbon, GivesEachClientDataToItsDeleterOnceWhenReplacedOrWhenTheRibbonGoes)
{
    HostRibbonSetClientData(convert, &g_heard.names.emplace_back("Convert again"), DeleteData);
    EXPECT_THAT(g_heard.deleted, ElementsAre("Convert"));

    const RibbonElement bell = HostRibbonGetElement(HostRibbonAddCategoryButton(
        HostAppGetRibbonBar(nullptr), 0, "Bell", CHostWideString(L"Notifications").Get(), 0));
    HostRibbonSetClientData(bell, &g_heard.names.emplace_back("Bell"), DeleteData);
    ASSERT_EQ(HostRibbonFindElement(HostAppGetRibbonBar(nullptr), "", "", "Bell"), bell);

    sandbox::ClearRibbon(sandbox::MainRibbon());
    EXPECT_THAT(g_heard.deleted, ElementsAre("Convert", "Convert again", "Bell"));
    EXPECT_EQ(HostRibbonFindElement(HostAppGetRibbonBar(nullptr), "", "", "Bell"), nullptr);
    EXPECT_EQ(HostRibbonFindCategory(HostAppGetRibbonBar(nullptr), "Ours"), nullptr);
}

TEST_F(Ribbon, ADisabledButtonIgnoresClicksAndTheStateIsAskedAgainWhenTheDocumentChanges)
{
    g_heard.enabled = false;
    Draw();
    EXPECT_FALSE(editor.handles[convert].enabled);
    ClickWithTheMouse(convert);
    EXPECT_THAT(g_heard.clicks, IsEmpty());

    g_heard.enabled = true;
    editor.Activate(nullptr);
    EXPECT_TRUE(PumpUntil([&] { return editor.handles[convert].enabled; }));
    ClickWithTheMouse(convert);

    // A button procedure takes the place of the click procedure.
    const RibbonElement publish = AddButton("Publish");
    HostRibbonSetButtonProc(publish, ButtonClicked);
    Draw();
    ClickWithTheMouse(publish);
    EXPECT_THAT(g_heard.clicks, ElementsAre("click Convert", "button Publish"));
    EXPECT_THAT(editor.events.Lines(), ElementsAre("click Convert", "click Publish"));
}

TEST_F(Ribbon, ShowsTheTooltipOfTheButtonUnderTheMouse)
{
    Draw();
    const RECT place = editor.frame.Ribbon().PlaceOf(convert).value();
    SendMessageW(Strip(), WM_MOUSEMOVE, 0, MAKELPARAM(place.left + 2, place.top + 2));
    SendMessageW(Strip(), WM_MOUSEHOVER, 0, 0);
    const sandbox::RibbonTip& tip = editor.frame.Ribbon().Tip();
    ASSERT_TRUE(IsWindowVisible(tip.Handle()));
    EXPECT_EQ(tip.Title(), L"Convert");
    EXPECT_EQ(tip.Text(), L"Makes it tracked");
    SendMessageW(Strip(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(tip.Handle()));
}
} // namespace
