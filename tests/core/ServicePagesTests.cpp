#include "base/TipReg.h"
#include "core/GlobalHandler.h"
#include "core/ServicePages.h"
#include "tests/support/PageRecorder.h"
#include "tests/support/ServiceTest.h"
#include "win/Module.h"
#include "win/Screen.h"

namespace
{
using testing::SizeIs;

std::optional<DWORD> Flag(const wchar_t* name)
{
    return CVeltraTipReg().Read(name);
}

std::string Narrow(const std::wstring& text)
{
    return WideToMultiByteString(text);
}

class ServicePages : public ServiceTest
{
protected:
    // The size that a page dialog gets on this screen.
    static int Scaled(int pixels) { return ScaleToDpi(pixels, GetScreenDpi()); }

    std::string HostCopy(const wchar_t* language, const wchar_t* file) const
    {
        return Narrow(GetExecutableFolder() + L"\\Veltra\\" + language + L"\\welcome\\" + file);
    }

    PageRecorder recorder;
};

TEST(PagePlacement, TakesTheSizeFromTheQueryAndScalesItToTheScreen)
{
    const struct
    {
        const wchar_t* url;
        int width, height;
    } cases[] = {
        {L"https://s.test/settings?w=500&h=400", 500, 400},
        {L"https://s.test/settings?W=500&h=400", 0, 400}, // keys are exact
        {L"https://s.test/settings?from=x&h=400&w=500", 500, 400},
        {L"https://s.test/settings?w=12px&h=wide", 12, 0},
        {L"https://s.test/about", 0, 0},
        {L"", 0, 0},
    };
    for (const auto& c : cases)
    {
        const PagePlacement placement = PlaceByQuery(c.url);
        EXPECT_EQ(placement.url, Narrow(c.url));
        EXPECT_EQ(placement.width, c.width) << Narrow(c.url);
        EXPECT_EQ(placement.height, c.height) << Narrow(c.url);
    }

    EXPECT_EQ(ScaleToDpi(500, 96), 500);
    EXPECT_EQ(ScaleToDpi(500, 120), 625);
    EXPECT_EQ(ScaleToDpi(400, 120), 500);
    EXPECT_EQ(ScaleToDpi(680, 144), 1020);
    EXPECT_EQ(ScaleToDpi(549, 144), 823);
    EXPECT_EQ(ScaleToDpi(0, 144), 0);
    // Sizes from the address that no screen could show keep the template's size, rather than overflowing.
    EXPECT_EQ(ScaleToDpi(-500, 96), 0);
    EXPECT_EQ(ScaleToDpi(32767, 96), 32767);
    EXPECT_EQ(ScaleToDpi(30000, 144), 0);
    EXPECT_EQ(ScaleToDpi(PlaceByQuery(L"https://s.test/settings?w=99999999999").width, 144), 0);
}

TEST_F(ServicePages, AskTheServiceForTheirAddressesAndElseShowTheHostsCopyAtItsOwnSize)
{
    const PagePlacement settings = FindServicePage(ServicePage::Settings, domain);
    EXPECT_EQ(settings.url, domainText + "/settings?w=680&h=549");
    EXPECT_EQ(std::pair(settings.width, settings.height), std::pair(680, 549));

    // Without a domain, the record end point names the server by its address.
    const PagePlacement signIn = FindServicePage(ServicePage::SignIn, L"");
    EXPECT_EQ(signIn.url, domainText + "/sign-in?w=560&h=355");

    library.Fail("GetApiURL");
    editor.facts.language = L"de_de";
    const PagePlacement settingsCopy = FindServicePage(ServicePage::Settings, domain);
    EXPECT_EQ(settingsCopy.url, HostCopy(L"de_de", L"setting.html"));
    EXPECT_EQ(std::pair(settingsCopy.width, settingsCopy.height), std::pair(680, 549));
    const PagePlacement signInCopy = FindServicePage(ServicePage::SignIn, L"https://unknown.test");
    EXPECT_EQ(signInCopy.url, HostCopy(L"de_de", L"proceed.html"));
    EXPECT_EQ(std::pair(signInCopy.width, signInCopy.height), std::pair(560, 355));
}

TEST_F(ServicePages, TheSettingsAnswerBecomesTheUsersChoices)
{
    const struct
    {
        const wchar_t* answer;
        std::optional<DWORD> autoConvert, join, canShow;
    } cases[] = {
        {LR"({"page": "setting", "automatically_save": "on", "share_use_vtl": "off"})", 1, 0, std::nullopt},
        // The dialog starts with automatic conversion on.
        {LR"({"page": "setting", "share_use_vtl": "on", "dont_msg": "on"})", 1, 1, 0},
        {LR"({"page": "setting", "automatically_save": "yes", "dont_msg": "off"})", 0, 0, std::nullopt},
    };
    for (const auto& c : cases)
    {
        for (const wchar_t* name :
             {UserFlag::AutoConvert, UserFlag::Join, UserFlag::HasPopupSettingDlg, UserFlag::CanShowSettingDialog})
            RegDeleteKeyValueW(HKEY_CURRENT_USER, PluginKey, name);
        recorder.answer = [&](const std::string&) { return std::wstring(c.answer); };
        ShowSettingPage(domain, recorder.Runner());
        EXPECT_EQ(Flag(UserFlag::AutoConvert), c.autoConvert) << Narrow(c.answer);
        EXPECT_EQ(Flag(UserFlag::Join), c.join) << Narrow(c.answer);
        EXPECT_EQ(Flag(UserFlag::HasPopupSettingDlg), 1u) << Narrow(c.answer);
        EXPECT_EQ(Flag(UserFlag::CanShowSettingDialog), c.canShow) << Narrow(c.answer);
    }
    ASSERT_THAT(recorder.pages, SizeIs(3));
    EXPECT_EQ(recorder.pages[0].url, domainText + "/settings?w=680&h=549");
    EXPECT_EQ(std::pair(recorder.pages[0].width, recorder.pages[0].height), std::pair(Scaled(680), Scaled(549)));
    EXPECT_EQ(recorder.pages[0].title, editor.facts.title);
}

TEST_F(ServicePages, ASettingsPageClosedWithoutAnAnswerOrRefusedByTheStrategyChangesNothing)
{
    ShowSettingPage(domain, recorder.Runner());
    EXPECT_THAT(recorder.pages, SizeIs(1));
    EXPECT_EQ(Flag(UserFlag::HasPopupSettingDlg), std::nullopt);
    EXPECT_EQ(Flag(UserFlag::AutoConvert), std::nullopt);

    records.defaultCollectStrategy = {{L"ReadOnly", L"Open"}};
    ShowSettingPage(domain, recorder.Runner());
    EXPECT_THAT(recorder.pages, SizeIs(1));
    EXPECT_THAT(TraceLines(), Contains("CGlobalHandler::ShowVeltraSettingDialog End: BeCollectOperator not show"));
}

TEST_F(ServicePages, TheSignInPageSignsInWhenAskedAndKeepsItsOccasion)
{
    recorder.answer = [](const std::string&) { return LR"({"page": "proceed", "signin": "on", "dont_msg": "on"})"s; };
    EXPECT_NE(ShowSignInPage(L"", "ScannerAndConvert", recorder.Runner()), 0);
    EXPECT_TRUE(account.signedIn);
    EXPECT_EQ(Flag(UserFlag::CanShowSignInDialog), 0u);
    EXPECT_EQ(CGlobalHandler::GetInstance().m_strLoginType, "ScannerAndConvert");
    ASSERT_THAT(recorder.pages, SizeIs(1));
    EXPECT_EQ(recorder.pages[0].url, domainText + "/sign-in?w=560&h=355");
    EXPECT_EQ(std::pair(recorder.pages[0].width, recorder.pages[0].height), std::pair(Scaled(560), Scaled(355)));

    // Neither an answer without the wish nor a closed page signs in.
    account.SignOut();
    recorder.answer = [](const std::string&) { return LR"({"page": "proceed", "signin": "off"})"s; };
    EXPECT_EQ(ShowSignInPage(domain, "HasvTLSetting", recorder.Runner()), 0);
    recorder.answer = [](const std::string&) { return L""s; };
    EXPECT_EQ(ShowSignInPage(domain, "HasvTLSetting", recorder.Runner()), 0);
    EXPECT_FALSE(account.signedIn);
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(ServicePages, TheAboutPageTakesItsAddressAsGivenAndCanSwitchItselfOff)
{
    recorder.aboutAnswers = true;
    ShowAboutPage(L"", recorder.Runner());
    EXPECT_THAT(recorder.pages, IsEmpty());
    EXPECT_THAT(TraceLines(), Contains("CGlobalHandler::ShowvTLAboutDialog End: URL is empty"));

    const std::wstring url = domain + L"/about?w=500&h=400&lang=%s";
    ShowAboutPage(url, recorder.Runner());
    recorder.answer = [](const std::string&) { return LR"({"dont_msg": "on"})"s; };
    ShowAboutPage(domain + L"/about?W=500", recorder.Runner());

    ASSERT_THAT(recorder.pages, SizeIs(2));
    EXPECT_EQ(recorder.pages[0].url, Narrow(url));
    EXPECT_EQ(std::pair(recorder.pages[0].width, recorder.pages[0].height), std::pair(Scaled(500), Scaled(400)));
    EXPECT_EQ(recorder.pages[0].title, L"Welcome to Kelvane");
    EXPECT_EQ(std::pair(recorder.pages[1].width, recorder.pages[1].height), std::pair(0, 0));
    EXPECT_EQ(Flag(UserFlag::CanShowAboutDialog), 0u);
}

using ServicePagesWithoutAccount = PluginTest;

TEST_F(ServicePagesWithoutAccount, ASignInWishNeedsTheAccountPlugin)
{
    Load();
    PageRecorder recorder;
    recorder.answer = [](const std::string&) { return LR"({"page": "proceed", "signin": "on"})"s; };
    EXPECT_EQ(ShowSignInPage(L"", "ScannerAndConvert", recorder.Runner()), 0);
    ASSERT_THAT(messages, SizeIs(1));
    EXPECT_THAT(messages[0].text, HasSubstr(L"\"Kelvane Account Management\" plugin is required"));
    // The service is not there either: the host's copy is shown.
    ASSERT_THAT(recorder.pages, SizeIs(1));
    EXPECT_THAT(recorder.pages[0].url, EndsWith("\\Veltra\\en_us\\welcome\\proceed.html"));
}
} // namespace
