// What the stand-in account plug-in tells the callbacks that Veltra registers with it.
#include "sandbox/account/AccountPlugin.h"
#include "sandbox/common/NotedCall.h"
#include "sandbox/web/ServiceSite.h"
#include "sdk/ServiceClient.h"
#include "tests/support/HostTest.h"
#include "win/CString.h"
#include "win/Module.h"

namespace
{
// What the callbacks heard, as the kind of notice and its arguments.
std::vector<std::vector<std::string>> g_heard;

void Hear(const char* kind, const LoginServerRec* server)
{
    g_heard.push_back({kind, sandbox::Noted(server->server)});
}

class AccountPlugin : public HostTest
{
protected:
    AccountPlugin()
    {
        HostLoginSetSignInCallback(account.table, [](const LoginServerRec* server) { Hear("in", server); });
        HostLoginSetSignOutCallback(account.table, [](const LoginServerRec* server) { Hear("out", server); });
    }

    int SignInForServer() const
    {
        const CString server(domain);
        return HostLoginSignInForServer(account.table, &server, 0);
    }

    int SignOutOfServer() const
    {
        const CString server(domain);
        return HostLoginSignOut(account.table, &server);
    }

    sandbox::ServiceSite site{sandbox::WebServer::Start("127.0.0.1", 0)};
    const std::wstring domain = site.Address();
    const std::string domainText = sandbox::Noted(domain.c_str());
    sandbox::AccountPlugin account{domain, site.Library()};
};

TEST_F(AccountPlugin, TellsVeltraEachTimeTheUserSignsInOrOut)
{
    account.SignIn();
    EXPECT_TRUE(account.signedIn);
    EXPECT_EQ(SignInForServer(), SignedInAlready);
    EXPECT_EQ(SignOutOfServer(), 1);
    EXPECT_FALSE(account.signedIn);
    EXPECT_EQ(SignOutOfServer(), 0) << "nobody was signed in";
    EXPECT_EQ(SignInForServer(), SignedInNow);
    account.SignOut();

    const std::vector<std::vector<std::string>> told{
        {"in", domainText}, {"out", domainText}, {"in", domainText}, {"out", domainText}};
    EXPECT_EQ(g_heard, told);
}

TEST_F(AccountPlugin, AnnouncesItsServerWithATextOfTheServiceLibrary)
{
    account.AnnounceServer(site.Library());
    EXPECT_EQ(site.Library().OutstandingTexts(), 0u) << "nobody listens, so nobody would give it back";

    static char* text = nullptr;
    HostLoginSetServerChangedCallback(account.table, [](const LoginServerRec* host, int setUp, char* libraryText) {
        Hear(setUp == 1 ? "set up" : "not set up", host);
        text = libraryText;
    });
    account.AnnounceServer(site.Library());
    EXPECT_EQ(g_heard, (std::vector<std::vector<std::string>>{{"set up", domainText}}));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(site.Library().OutstandingTexts(), 1u);

    const HMODULE library = GetModuleHandleW(L"KVTSDK.dll");
    FindExport<ServiceClientApi::KVT_ReleaseLPSTR>(library, "KVT_ReleaseLPSTR")(text);
    EXPECT_EQ(site.Library().OutstandingTexts(), 0u);
}

TEST_F(AccountPlugin, KeepsTheOtherCallbacks)
{
    const LoginOpenMessageCenter openMessageCenter = [](const LoginServerRec*) { return 1; };
    const LoginNotice requestAppId = [](const LoginServerRec*) {};
    HostLoginSetOpenMessageCenterCallback(account.table, openMessageCenter);
    HostLoginSetRequestAppIdCallback(account.table, requestAppId);
    EXPECT_EQ(account.openMessageCenterCallback, openMessageCenter);
    EXPECT_EQ(account.requestAppIdCallback, requestAppId);
}
} // namespace
