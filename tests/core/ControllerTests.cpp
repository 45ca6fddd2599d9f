#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/HostResources.h"
#include "base/IdentityHelper.h"
#include "base/Registry.h"
#include "core/GlobalHandler.h"
#include "sandbox/editor/Ribbon.h"
#include "service/DeviceIdentity.h"
#include "tests/support/PluginTest.h"

namespace
{
using Controller = PluginTest;
using testing::FieldsAre;

std::optional<DWORD> Flag(const wchar_t* name)
{
    return ReadRegDWORD(HKEY_CURRENT_USER, PluginKey, name);
}

TEST_F(Controller, TheCloneQuestionIsAskedUntilItsBoxIsTickedWhateverTheAnswer)
{
    Load();
    answer = IDYES;
    EXPECT_TRUE(CGlobalHandler::PromptForkDoc());
    EXPECT_THAT(messages,
                ElementsAre(FieldsAre(StartsWith(L"When you clone"), editor.facts.title, MB_YESNO | MB_ICONQUESTION,
                                      editor.frame.Handle(), L"Don't show again")));

    answer = IDNO;
    ticksCheckBox = true;
    EXPECT_FALSE(CGlobalHandler::PromptForkDoc());
    EXPECT_EQ(Flag(L"NotPromptForkDoc"), 1u);
    EXPECT_TRUE(CGlobalHandler::PromptForkDoc());
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(Controller, SuccessNoticesCanBeSilencedButAFailureCannot)
{
    Load();
    ticksCheckBox = true;
    for (int round = 0; round < 2; ++round)
    {
        CGlobalHandler::PromptForkDocResult(true);
        CGlobalHandler::PromptWithDontShowAgain(L"Registered.", L"DoNotShowAgain");
        CGlobalHandler::PromptForkDocResult(false);
    }

    const auto notice = [&](const wchar_t* start, const wchar_t* checkBox) {
        return FieldsAre(StartsWith(start), editor.facts.title, MB_ICONINFORMATION, editor.frame.Handle(), checkBox);
    };
    EXPECT_THAT(messages, ElementsAre(notice(L"The Veltra document has been cloned", L"Don't show again"),
                                      notice(L"Registered.", L"Don't show again"), notice(L"Failed to clone", L""),
                                      notice(L"Failed to clone", L"")));
    EXPECT_EQ(Flag(L"PromptResultForkDoc"), 1u);
}

TEST_F(Controller, WithoutItsTextsTheCloneIsRefusedUnasked)
{
    Load();
    ReleaseLanguageResources();
    answer = IDYES;
    EXPECT_FALSE(CGlobalHandler::PromptForkDoc());
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(Controller, DataIsCollectedOnlyWhenBothHostAndUserAllowIt)
{
    EXPECT_FALSE(CGlobalHandler::ReloadCollectSettings());
    SetRegText(HKEY_CURRENT_USER, HostKey + L"\\Preferences\\General"s, L"bCollectData", L"1");
    EXPECT_TRUE(CGlobalHandler::ReloadCollectSettings());
    editor.facts.canCollectData = false;
    EXPECT_FALSE(CGlobalHandler::ReloadCollectSettings());
}

TEST_F(Controller, TheUnreadPictureShowsInEveryFrameThatHasTheElement)
{
    sandbox::Handles& handles = editor.handles;
    const RibbonElement element = handles.Lend<RibbonElement>({});
    sandbox::RibbonBarObject bar;
    bar.elements["VeltraNotification"] = element;
    editor.frames.push_back(handles.Lend<Frame>(nullptr));
    editor.frames.push_back(handles.Lend<Frame>(handles.Lend<RibbonBar>(std::move(bar))));
    CGlobalHandler& controller = CGlobalHandler::GetInstance();
    controller.m_nNotificationImage = 4;

    controller.ShowVeltraNotification(true);
    EXPECT_THAT(handles[element].shown, FieldsAre(false, 4));
    EXPECT_TRUE(controller.m_bHasUnreadNotification);
    controller.ShowVeltraNotification(false);
    EXPECT_THAT(handles[element].shown, FieldsAre(true, -1));
}

TEST_F(Controller, TheDeviceModelComesFromItsFileOrElseFromTheBios)
{
    const std::string bios = GetBiosManufacturer();
    ASSERT_NE(bios, "");
    // Found while loaded: an unloaded plug-in asks the host nothing.
    const std::wstring path = GetDeviceModelFilePath();
    for (const auto& [stored, model] : {std::pair(""s, bios), {"Acme", "Acme"}})
    {
        PutFile(path, stored);
        Load();
        EXPECT_EQ(GetIdentityHelper().deviceModel, model);
        EXPECT_EQ(ReadWholeFile(path), model);
        editor.plugin.Unload();
    }
}

TEST_F(Controller, OurWindowsGetEveryKeyButEnterAndEscapeGoingDown)
{
    struct GreedyWindow : Window
    {
        bool PreTranslateMessage(MSG&) override { return true; }
    } window;
    window.Create({.className = L"Greedy"});
    Load();

    const auto filtered = [&](UINT kind, WPARAM key) {
        MSG message{window.Handle(), kind, key, 0, 0, {}};
        return editor.registered.messageFilter->preTranslate(nullptr, &message);
    };
    EXPECT_TRUE(filtered(WM_KEYDOWN, VK_TAB));
    EXPECT_TRUE(filtered(WM_KEYUP, VK_ESCAPE));
    EXPECT_FALSE(filtered(WM_KEYDOWN, VK_ESCAPE));
    EXPECT_FALSE(filtered(WM_KEYDOWN, VK_RETURN));
}
} // namespace
