// What a sign-out does to the home-page tab after another plug-in's requests.
#include "base/HostStrings.h"
#include "base/Text.h"
#include "sandbox/account/AccountPlugin.h"
#include "sandbox/browser/BrowserPlugin.h"
#include "sandbox/web/ServiceSite.h"
#include "tests/support/PluginTest.h"
#include "ui/DocHomePageView.h"

#include <random>

namespace
{
// The tab matches its page to a server without the port, so this service listens on port 80, at a loopback address of
// the test's own.
std::string OwnLoopbackAddress()
{
    std::random_device random;
    std::string address = "127";
    for (int part = 0; part < 3; ++part)
        address += "." + std::to_string(1 + random() % 254);
    return address;
}

class DocHomePage : public PluginTest
{
protected:
    void SetUp() override
    {
        for (const auto& [name, value] : {std::pair{L"NotPromptSelTabOrBrowser", 1}, std::pair{L"SelTabOrBrowser", 0}})
            SetRegBytes(HKEY_CURRENT_USER, PluginKey, name, REG_DWORD, {reinterpret_cast<const char*>(&value), 4});
        Load();
        site.SetUpServer();
        account.SignIn();
    }

    int OpenUrlInTab(const std::wstring& url) const
    {
        return VeltraOpenUrlInTab(PublishedTable(), CHostWideString(url).Get(), CHostWideString(L"1").Get(),
                                  CHostWideString(L"").Get());
    }

    std::wstring ShownPage() const { return browser.views.empty() ? L""s : browser.views.back()->Url(); }

    const sandbox::ServiceSite site{sandbox::WebServer::Start(OwnLoopbackAddress(), 80)};
    const std::wstring domain = site.Address();
    sandbox::AccountPlugin account{domain, site.Library()};
    sandbox::BrowserPlugin browser{site.Library()};
};

TEST_F(DocHomePage, AnEmptyAddressFromAnotherPluginLeavesTheHomePageToBeReloadedAtSignOut)
{
    const std::wstring homePage = domain + L"/document?docId=1&access-token=%s&from=%2Feditor";
    const std::wstring signedIn = FillPlaceholders(homePage, {Utf8ToWideString(account.token)});
    ASSERT_EQ(CDocHomePageView::GetInstance().OpenHomePage(signedIn, L"1", L"", L"a.pdf"), TRUE);
    ASSERT_THAT(editor.pages, testing::SizeIs(1));

    EXPECT_EQ(OpenUrlInTab(L""), 0);
    account.SignOut();
    ASSERT_THAT(editor.pages, testing::SizeIs(1));
    // A page loads once the navigation has returned.
    EXPECT_TRUE(PumpUntil([&] { return ShownPage() == FillPlaceholders(homePage, {L""}); })) << ShownPage();

    // An address that another plug-in opened is closed instead.
    EXPECT_EQ(OpenUrlInTab(domain + L"/elsewhere"), 1);
    account.SignOut();
    EXPECT_THAT(editor.pages, IsEmpty());
}
} // namespace
