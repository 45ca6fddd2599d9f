// The stand-in service takes only the token of the user's current sign-in: its server's calls and its web server's
// downloads refuse a stale, foreign or empty one.
#include "base/Text.h"
#include "sandbox/account/AccountPlugin.h"
#include "sandbox/web/ServiceSite.h"
#include "sdk/ServiceClient.h"
#include "tests/support/HostTest.h"
#include "win/Handle.h"
#include "win/Module.h"

#include <wininet.h>

#include <functional>

namespace
{
using testing::Each;
using Internet = UniqueHandle<HINTERNET, InternetCloseHandle>;

constexpr int Refused = sandbox::ServiceControl::TokenRefusedCode;
constexpr char Foreign[] = "sandbox-token-foreign";

class ServiceTokens : public HostTest
{
protected:
    ServiceTokens()
    {
        site.SetUpServer();
        server = site.Server();
        service.SetOwner("d", sandbox::ServiceControl::Owner::User);
        site.ServeDownload("/files/a.pdf", sandbox::WebResponse::Ok("the file"));
    }

    ~ServiceTokens() override { EXPECT_EQ(service.OutstandingTexts(), 0u); }

    int GiveToken(const std::string& token) const { return server->SetUserToken(Utf8ToWideString(token).c_str()); }

    // The codes of each of the server's calls that need the user's token, and of the registration page's upload, for
    // that token.
    std::vector<int> CodesFor(const std::string& token, const std::string& version) const
    {
        const char* const text = token.c_str();
        return {
            server->SetAppDocPermission(text, "d", "1", "0"),
            HandingOut([&](char** out) { return server->GetAppeDocPermission(text, "d", out); }),
            server->UpdateNotificationSendEmail(text, "v1", "notice"),
            service.RegisterVersion(token, "d", version),
            server->DeleteDocVersion(text, version.c_str()),
        };
    }

    int OpenMessageCode(const std::string& token) const
    {
        return HandingOut([&](char** out) { return server->GetOpenMessage(token.c_str(), "d", out); });
    }

    // The code of a call that hands out a text, which it gives back.
    int HandingOut(const std::function<int(char**)>& call) const
    {
        char* text = nullptr;
        const int code = call(&text);
        FindExport<ServiceClientApi::KVT_ReleaseLPSTR>(library, "KVT_ReleaseLPSTR")(text);
        return code;
    }

    // The status of the service's download for a request with that query.
    DWORD DownloadStatus(const std::string& query) const
    {
        const Internet session(InternetOpenW(L"test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0));
        const std::wstring url = site.Address() + L"/files/a.pdf" + Utf8ToWideString(query);
        const Internet request(InternetOpenUrlW(session.Get(), url.c_str(), nullptr, 0,
                                                INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0));
        DWORD status = 0;
        DWORD size = sizeof(status);
        if (!request ||
            !HttpQueryInfoW(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr))
            ADD_FAILURE() << "no answer for " << query;
        return status;
    }

    sandbox::ServiceSite site{sandbox::WebServer::Start("127.0.0.1", 0)};
    sandbox::ServiceControl& service = site.Library();
    sandbox::AccountPlugin account{site.Address(), service};
    const HMODULE library = GetModuleHandleW(L"KVTSDK.dll");
    VTLServer* server = nullptr;
};

TEST_F(ServiceTokens, EachSignInHasAFreshTokenThatTheSignOutEnds)
{
    EXPECT_EQ(service.CurrentToken(), "");
    account.SignIn();
    const std::string first = account.token;
    EXPECT_THAT(first, StartsWith("sandbox-token-"));
    EXPECT_EQ(service.CurrentToken(), first);
    account.SignOut();
    EXPECT_EQ(account.token, "");
    EXPECT_EQ(service.CurrentToken(), "");
    account.SignIn();
    EXPECT_NE(account.token, first);
    EXPECT_EQ(service.CurrentToken(), account.token);
}

TEST_F(ServiceTokens, TheServerAndItsDownloadsRefuseEveryTokenButThatOfTheCurrentSignIn)
{
    account.SignIn();
    const std::string stale = account.token;
    ASSERT_EQ(GiveToken(stale), 0);
    EXPECT_THAT(CodesFor(stale, "v2"), Each(0)) << "the token of the sign-in";
    EXPECT_EQ(OpenMessageCode(stale), 0);
    EXPECT_EQ(DownloadStatus("?id=7&access_token=" + stale), 200u);
    account.SignOut();
    EXPECT_THAT(CodesFor(stale, "v3"), Each(Refused)) << "signed out";
    EXPECT_EQ(OpenMessageCode(stale), Refused);
    EXPECT_EQ(OpenMessageCode(""), 0) << "a reader who is signed out";
    EXPECT_EQ(DownloadStatus("?access_token=" + stale), 401u) << "signed out";
    account.SignIn();
    const std::string fresh = account.token;

    // Until the server has taken the fresh token, the one that it took is stale, and so it takes no token at all.
    EXPECT_THAT(CodesFor(fresh, "v4"), Each(Refused)) << "the server has not taken it yet";
    EXPECT_EQ(GiveToken(stale), Refused);
    EXPECT_EQ(GiveToken(Foreign), Refused);
    for (const std::string& token : {stale, std::string(Foreign), std::string()})
    {
        EXPECT_THAT(CodesFor(token, "v4"), Each(Refused)) << token;
        EXPECT_EQ(DownloadStatus("?access_token=" + token), 401u) << token;
    }
    EXPECT_EQ(OpenMessageCode(Foreign), Refused);
    EXPECT_THAT(service.Versions("d"), IsEmpty()) << "no refused call changed anything";

    ASSERT_EQ(GiveToken(fresh), 0);
    for (const std::string& token : {stale, std::string(Foreign), std::string()})
        EXPECT_THAT(CodesFor(token, "v4"), Each(Refused)) << token;
    EXPECT_THAT(CodesFor(fresh, "v4"), Each(0));
    EXPECT_EQ(DownloadStatus("?access_token=" + fresh), 200u);
    EXPECT_EQ(DownloadStatus(""), 401u) << "without a token";
    EXPECT_EQ(DownloadStatus("?access_token=" + fresh + "&access_token=" + stale), 401u) << "with a stale one too";

    // An empty token makes the server forget the one that it took.
    ASSERT_EQ(GiveToken(""), 0);
    EXPECT_THAT(CodesFor(fresh, "v5"), Each(Refused));
}
} // namespace
