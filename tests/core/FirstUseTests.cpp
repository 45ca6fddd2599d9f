#include "base/TipReg.h"
#include "core/FirstUse.h"
#include "tests/support/PageRecorder.h"
#include "tests/support/ServiceTest.h"
#include "win/ScopeGuard.h"
#include "win/Screen.h"

namespace
{
using testing::SizeIs;

constexpr char SignInPage[] = "/sign-in";
constexpr char SettingsPage[] = "/settings";

class FirstUse : public ServiceTest
{
protected:
    static void SetFlag(const wchar_t* name, DWORD value) { CVeltraTipReg().Write(name, value); }

    // The pages that were shown, by the part of their address that tells them apart.
    std::vector<std::string> PagesShown() const
    {
        std::vector<std::string> shown;
        for (const std::string& url : recorder.Urls())
            shown.push_back(url.find(SignInPage) != std::string::npos ? SignInPage : SettingsPage);
        return shown;
    }

    PageRecorder recorder;
};

TEST_F(FirstUse, EachOccasionOffersItsPagesByTheUsersFlags)
{
    using Flags = std::vector<std::pair<const wchar_t*, DWORD>>;
    const struct
    {
        const char* event;
        Flags flags;
        bool signedIn;
        bool signsInOnPage;
        std::vector<std::string> pages;
        FirstUseResult result;
    } cases[] = {
        {"FirstTimeUsevTL", {}, false, false, {SignInPage, SettingsPage}, FirstUseResult::PageShown},
        {"FirstTimeUsevTL", {{UserFlag::AlreadyOpenvTLFile, 1}}, false, false, {}, FirstUseResult::NothingShown},
        {"FirstTimeUsevTL", {{UserFlag::AutoConvert, 1}}, false, false, {}, FirstUseResult::NothingShown},
        {"FirstTimeUsevTL", {}, true, false, {SettingsPage}, FirstUseResult::PageShown},
        {"FirstTimeUsevTL",
         {{UserFlag::CanShowSignInDialog, 0}},
         false,
         false,
         {SettingsPage},
         FirstUseResult::PageShown},
        {"FirstTimeUsevTL",
         {{UserFlag::CanShowSettingDialog, 0}},
         false,
         false,
         {SignInPage},
         FirstUseResult::PageShown},
        {"HasvTLSetting", {{UserFlag::AutoConvert, 1}}, false, false, {SignInPage}, FirstUseResult::PageShown},
        {"HasvTLSetting",
         {{UserFlag::AutoConvert, 1}, {UserFlag::CanShowSignInDialog, 0}},
         false,
         false,
         {},
         FirstUseResult::NothingShown},
        {"HasvTLSetting", {}, false, false, {}, FirstUseResult::NothingShown},
        {"HasvTLSetting", {{UserFlag::AutoConvert, 1}}, true, false, {}, FirstUseResult::NothingShown},
        // The convert command asks whatever the user said before, and goes on only with a user who signed in.
        {"ClickConvertTovTL",
         {{UserFlag::CanShowSignInDialog, 0}},
         false,
         false,
         {SignInPage},
         FirstUseResult::StopConversion},
        {"ClickConvertTovTL", {}, false, true, {SignInPage, SettingsPage}, FirstUseResult::PageShown},
        {"ClickConvertTovTL", {{UserFlag::HasPopupSettingDlg, 0}}, true, false, {}, FirstUseResult::NothingShown},
        {"firsttimeusevtl",
         {{UserFlag::AlreadyOpenvTLFile, 1}},
         true,
         false,
         {SettingsPage},
         FirstUseResult::PageShown},
    };
    for (const auto& c : cases)
    {
        RegDeleteTreeW(HKEY_CURRENT_USER, PluginKey);
        for (const auto& [name, value] : c.flags)
            SetFlag(name, value);
        if (c.signedIn)
            account.SignIn();
        else
            account.SignOut();
        recorder.pages.clear();
        recorder.answer = [&](const std::string& url) {
            return c.signsInOnPage && url.find(SignInPage) != std::string::npos
                       ? LR"({"page": "proceed", "signin": "on"})"s
                       : L""s;
        };

        const std::string row = c.event + " row "s + std::to_string(&c - cases);
        EXPECT_EQ(OnFirstUseEvent(domain, c.event, recorder.Runner()), c.result) << row;
        EXPECT_EQ(PagesShown(), c.pages) << row;
    }
}

TEST_F(FirstUse, TheFirstTrackedDocumentIsAnOccasionOnlyOnce)
{
    // A user who converts automatically is offered nothing, and then never again.
    SetFlag(UserFlag::AutoConvert, 1);
    EXPECT_EQ(OnFirstUseEvent(domain, "FirstTimeUsevTL", recorder.Runner()), FirstUseResult::NothingShown);
    EXPECT_EQ(CVeltraTipReg().Read(UserFlag::AlreadyOpenvTLFile), 1u);

    SetFlag(UserFlag::AutoConvert, 0);
    EXPECT_EQ(OnFirstUseEvent(domain, "FirstTimeUsevTL", recorder.Runner()), FirstUseResult::NothingShown);
    EXPECT_THAT(recorder.pages, IsEmpty());
}

TEST(PromptRequest, FillsWhatItHoldsAndKeepsTheRest)
{
    const struct
    {
        const char* json;
        int type;
        std::wstring url;
        int sizeX, sizeY;
    } cases[] = {
        {nullptr, 7, L"kept", 1, 2},
        {"", 7, L"kept", 1, 2},
        {"not json", 7, L"kept", 1, 2},
        {R"(["url"])", 7, L"kept", 1, 2},
        {R"({"url": "https://s.test/info", "type": 1, "sizeX": "800", "sizeY": 600})", 1, L"https://s.test/info", 800,
         600},
        {R"({"type": null, "url": null, "sizeX": 0})", 7, L"kept", 0, 2},
        {R"({"type": 2} // the service's comment)", 2, L"kept", 1, 2},
    };
    for (const auto& c : cases)
    {
        int type = 7, sizeX = 1, sizeY = 2;
        std::wstring url = L"kept";
        ParsePromptJson(c.json, type, url, sizeX, sizeY);
        const std::string row = c.json ? c.json : "null";
        EXPECT_EQ(type, c.type) << row;
        EXPECT_EQ(url, c.url) << row;
        EXPECT_EQ(sizeX, c.sizeX) << row;
        EXPECT_EQ(sizeY, c.sizeY) << row;
    }
}

TEST_F(FirstUse, AnInformationPageThatTheUserSwitchedOffStaysAwayWhileOthersShowEveryTime)
{
    const std::wstring url = domain + L"/info?lang=%s";
    ShowInitPrompt(1, 800, 600, url, recorder.Runner());
    SetInitPromptSuppressed(1);
    ShowInitPrompt(1, 800, 600, url, recorder.Runner());
    ShowInitPrompt(2, 800, 0, url, recorder.Runner());
    // A text that is no number comes as 0, which brings the pages back.
    SetInitPromptSuppressed(0);
    ShowInitPrompt(1, 0, 0, url, recorder.Runner());

    ASSERT_THAT(recorder.pages, SizeIs(3));
    const int dpi = GetScreenDpi();
    EXPECT_EQ(recorder.pages[0].url, WideToMultiByteString(url));
    EXPECT_EQ(recorder.pages[0].title, editor.facts.title);
    EXPECT_EQ(std::pair(recorder.pages[0].width, recorder.pages[0].height),
              std::pair(ScaleToDpi(800, dpi), ScaleToDpi(600, dpi)));
    EXPECT_EQ(std::pair(recorder.pages[1].width, recorder.pages[1].height), std::pair(0, 0));
    EXPECT_EQ(std::pair(recorder.pages[2].width, recorder.pages[2].height), std::pair(0, 0));
}

TEST_F(FirstUse, AnInitialisedDomainShowsTheServicesInformationPageToOtherPlugins)
{
    const auto initApi = [&] { return VeltraInitApiForCurrentDomain(PublishedTable(), domain.c_str()); };
    records.Update(domain, [](DomainApiRecord& record) { record.initState = InitState::Initialised; });
    EXPECT_EQ(initApi(), 1) << "no page";

    // The record holds the service library's text, which it gives back at the unload.
    std::string request = R"({"url": ")" + domainText + R"(/info", "type": 2, "sizeX": 400, "sizeY": 300})";
    const ScopeGuard forget(
        [&] { records.Update(domain, [](DomainApiRecord& record) { record.initPromptText = nullptr; }); });
    records.Update(domain, [&](DomainApiRecord& record) { record.initPromptText = request.data(); });
    const PageDialogCloser closer;
    EXPECT_EQ(initApi(), 0) << "a page that stands in for the request";
    EXPECT_THAT(closer.Captions(), ElementsAre(editor.facts.title));

    request = R"({"type": 1})";
    records.Update(domain, [&](DomainApiRecord& record) { record.initPromptText = request.data(); });
    SetInitPromptSuppressed(1);
    EXPECT_EQ(initApi(), 1) << "a page that the user switched off";
}
} // namespace
