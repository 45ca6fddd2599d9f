#include "service/CloudLogin.h"
#include "service/ServiceUrls.h"
#include "tests/support/ServiceTest.h"
#include "tracking/DomainApiRecordMap.h"
#include "tracking/ServerList.h"
#include "win/CString.h"

namespace
{
using AccountLink = ServiceTest;
using NoAccountPlugin = PluginTest;

TEST_F(AccountLink, FollowsTheUserInAndOut)
{
    ASSERT_NE(account.noopCallback, nullptr);
    EXPECT_FALSE(CCloudLogin::IsSignedIn(domain));
    EXPECT_EQ(GetActiveDocLoginState(domain), 1);
    EXPECT_EQ(GetActiveDocLoginState(domain), 2);

    EXPECT_TRUE(CCloudLogin::IsSignedIn(L""));
    EXPECT_EQ(CCloudLogin::GetLoginState(domain), 1);
    EXPECT_EQ(CCloudLogin::GetUserId(domain), "sandbox-user");
    EXPECT_THAT(CCloudLogin::GetAccount(domain),
                testing::FieldsAre(L"sam@veltra.example", Utf8ToWideString(account.token)));
    EXPECT_EQ(CCloudLogin::GetTicket(domain, L"t", L"e", L"p"), "sandbox-ticket");

    CCloudLogin::SignOut(domain);
    EXPECT_FALSE(CCloudLogin::GetAccount(domain).IsSignedIn());
    EXPECT_EQ(CCloudLogin::GetTicket(domain, L"t", L"e", L"p"), "");
}

TEST_F(AccountLink, ASignInCountsOnlyWithASuccessCodeAndAnAccount)
{
    static int code = SignedInNow;
    static std::wstring askedFor;
    HostLoginSignInForServer.Set(account.table, [](const CString* server, int) {
        askedFor = server->Text();
        return code;
    });

    EXPECT_EQ(GetActiveDocLoginState(domain), 0) << "there is no account";
    EXPECT_EQ(GetActiveDocLoginState(L""), 1) << "there is no server to check";
    EXPECT_EQ(askedFor, L"");

    account.SignIn();
    theApp.SetDocRecord({.doc = sandbox::AddDocument({L"a.pdf"}), .tracked = true, .domain = domain});
    EXPECT_EQ(GetActiveDocLoginState(L""), 1);
    EXPECT_EQ(askedFor, domain);

    code = 3;
    EXPECT_EQ(GetActiveDocLoginState(domain), 0);
}

TEST_F(AccountLink, ATicketReplacesTheAccessToken)
{
    const std::wstring page = domain + L"/p?access-token=";
    EXPECT_EQ(AppendLoginTicket(page + L"secret&lang=en"), L"") << "no server is known there";
    DomainApiRecordMap::GetInstance().Update(domain, [](DomainApiRecord&) {});
    EXPECT_EQ(AppendLoginTicket(page + L"secret&lang=en"), L"") << "nobody is signed in";

    account.SignIn();
    EXPECT_EQ(AppendLoginTicket(page + L"secret&lang=en"), page + L"&lang=en&ticket=sandbox-ticket");
    EXPECT_THAT(account.lastTicketRequest, ElementsAre(domain, L"secret", L"sam@veltra.example", page + L"&lang=en"));
    EXPECT_EQ(AppendLoginTicket(page + L"last"), page + L"&ticket=sandbox-ticket") << "the last parameter is cut too";
    EXPECT_EQ(account.lastTicketRequest[1], L"last");
    EXPECT_EQ(AppendLoginTicket(L"http://127.0.0.1@foreign.example/p?a=1&b"), L"");
    EXPECT_EQ(AppendLoginTicket(L"http://127.0.0.1:1/p?a=1&b"), L"") << "another port is another site";
    EXPECT_EQ(AppendLoginTicket(L"HTTP" + domain.substr(4) + L"/p?a=1"),
              L"HTTP" + domain.substr(4) + L"/p?a=1&ticket=sandbox-ticket");
    EXPECT_EQ(AppendLoginTicket(L"no address"), L"");

    HostLoginGetTicket.Set(account.table, nullptr);
    EXPECT_EQ(AppendLoginTicket(domain + L"/p?a=1&b"), domain + L"/p?a=1&b&ticket=");
}

TEST_F(NoAccountPlugin, NobodyIsSignedIn)
{
    Load();
    CCloudLogin::SignOut(L"s");
    EXPECT_FALSE(CCloudLogin::IsSignedIn(L"s"));
    EXPECT_FALSE(CCloudLogin::GetAccount(L"s").IsSignedIn());
    EXPECT_EQ(CCloudLogin::GetTicket(L"s", L"t", L"e", L"p"), "");
    EXPECT_EQ(GetActiveDocLoginState(L"s"), 0);
    EXPECT_EQ(ServerListToJson(), L"null\n");
}
} // namespace
