// Real WinINet against the loopback server.
#include "service/AboutConfig.h"
#include "service/CachedGet.h"
#include "tests/support/ServiceTest.h"
#include "win/WinHttpUrl.h"

#include <wininet.h>

#include <bit>

namespace
{
using sandbox::WebResponse;

class Http : public ServiceTest
{
protected:
    std::string Get(WebResponse response)
    {
        // A new path each time, because the system caches what it may.
        const std::string path = "/" + std::to_string(site.Web().Requests().size());
        site.Web().Serve(path, std::move(response));
        return HttpGetWithCache(domain + Utf8ToWideString(path), MakeGetHeaders());
    }

    static void PutInUrlCache(const std::wstring& url, const std::string& body, FILETIME expiry)
    {
        wchar_t path[MAX_PATH];
        ASSERT_TRUE(CreateUrlCacheEntryW(url.c_str(), 0, L"txt", path, 0));
        PutFile(path, body);
        ASSERT_TRUE(
            CommitUrlCacheEntryW(url.c_str(), path, expiry, {}, NORMAL_CACHE_ENTRY, nullptr, 0, L"txt", nullptr));
    }
};

// An offset in hours from now.
FILETIME InHours(int hours)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return std::bit_cast<FILETIME>(std::bit_cast<std::int64_t>(now) + hours * 36'000'000'000);
}

TEST_F(Http, TheAboutConfigurationArrivesFromTheServiceWithOurHeaders)
{
    EXPECT_THAT(RequestAdConfig(domain, FillClientInfo(), MakeGetHeaders()),
                testing::FieldsAre(
                    domain + L"/about?al=en_us&cv=2.0.0.0&an=Kelvane%20LumoraPDF&av=9.0.1.1049&w=600&h=400", false));
    EXPECT_THAT(
        site.Web().Requests(),
        ElementsAre(AllOf(StartsWith("GET /vtlapi/v1/server/ad-config HTTP/1.1\r\n"),
                          HasSubstr("\r\nX-veltra-UA: al(en_us);cv(2.0.0.0);an(Kelvane LumoraPDF);av(9.0.1.1049)\r\n"),
                          HasSubstr("\r\nAccept-Language: en_us\r\n"), HasSubstr("\r\nUser-Agent: VTL/2.0.0.0 "))));
}

TEST_F(Http, OnlyASwitchOfZeroTurnsTheAboutPageOffAndItsTemplateIsNoFormat)
{
    const std::tuple<const char*, std::wstring, bool> cases[] = {
        {R"({"data": {"vtlAboutUrl": "%2F%n%s%s%s%s%s%", "vtlAboutSwitch": 0}})", L"%2F%nabc%C3%A9%s%", false},
        {R"({"data": {"vtlAboutUrl": "文%s", "vtlAboutSwitch": "00"}})", L"文a", true},
        {R"({"data": {"vtlAboutUrl": ["x"], "vtlAboutSwitch": false}})", L"", true},
        {R"({"vtlAboutUrl": "x", "vtlAboutSwitch": "0", "data": 1})", L"", true},
        {"<html>", L"", true},
        {"", L"", true},
    };
    for (const auto& [json, url, wanted] : cases)
    {
        site.Web().Serve(sandbox::ServiceSite::AboutConfigPath, WebResponse::Ok(json));
        EXPECT_THAT(RequestAdConfig(domain, {"a", "b", "c", "é"}, MakeGetHeaders()), testing::FieldsAre(url, wanted))
            << json;
    }
}

TEST_F(Http, TheBodyIsExactlyWhatArrivedButNeedsALength)
{
    std::string body;
    for (int i = 0; i < 20'000; ++i)
        body += static_cast<char>(i % 251);
    EXPECT_TRUE(Get(WebResponse::Ok(body)) == body);
    body.resize(3000);
    EXPECT_TRUE(Get(WebResponse::Ok(body)) == body);
    EXPECT_EQ(Get({"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut short"}), "cut short");
    EXPECT_EQ(Get({"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nno length"}), "");

    HttpGetWithCache(domain + L"/a/b?x=%2F1", MakeGetHeaders());
    EXPECT_THAT(site.Web().Requests().back(), StartsWith("GET /a/b?x=%2F1 "));
}

TEST_F(Http, AValidCacheEntrySavesTheRequest)
{
    PutInUrlCache(domain + L"/a%20b", "cached", InHours(1));
    EXPECT_EQ(HttpGetWithCache(domain + L"/a b", MakeGetHeaders()), "cached");
    EXPECT_THAT(site.Web().Requests(), IsEmpty());

    site.Web().Serve("/a", WebResponse::Ok("fresh"));
    for (const FILETIME expiry : {InHours(-1), FILETIME{}})
    {
        PutInUrlCache(domain + L"/a", "cached", expiry);
        EXPECT_EQ(HttpGetWithCache(domain + L"/a", MakeGetHeaders()), "fresh");
    }
}

TEST_F(Http, ARefusedConnectionOrABadAddressGivesNothing)
{
    const std::wstring closedPort = sandbox::WebServer::Start("127.0.0.1", 0)->Address();
    site.Web().Serve("/a", WebResponse::Ok("in the clear"));
    for (const std::wstring& url : {closedPort + L"/a", L"no address"s, L""s, L"HTTPS" + domain.substr(4) + L"/a"})
        EXPECT_EQ(HttpGetWithCache(url, MakeGetHeaders()), "") << url;
    EXPECT_THAT(site.Web().Requests(), IsEmpty());
}

// Without the client's own limits, each of these would run into that of the test.
TEST_F(Http, AServerThatFallsSilentOrTricklesIsGivenUpOn)
{
    const std::string start = "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\nstart";
    EXPECT_EQ(Get({.bytes = "", .thenStalls = true}), "");
    EXPECT_EQ(Get({.bytes = start, .thenStalls = true}), "start");
    EXPECT_THAT(Get({.bytes = start, .thenTrickles = true}), StartsWith("start  "));
}

// Run by tests/service/untrusted-server, which starts the server.
using UntrustedServer = HostTest;

TEST_F(UntrustedServer, IsRefusedForItsCertificate)
{
    const std::wstring url = TextOrEmpty(_wgetenv(L"UNTRUSTED_URL"));
    EXPECT_EQ(HttpGetWithCache(url, MakeGetHeaders()), "");

    // The same server does answer a client that does not check.
    const UniqueHandle<HINTERNET, InternetCloseHandle> session(InternetOpenW(L"", 0, nullptr, nullptr, 0));
    const WinHttpUrl parts(url);
    const HINTERNET connection = InternetConnectW(session.Get(), parts.GetHostName().c_str(), parts.GetPort(), nullptr,
                                                  nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    const HINTERNET request = HttpOpenRequestW(connection, L"GET", parts.GetUrlPath().c_str(), nullptr, nullptr,
                                               nullptr, INTERNET_FLAG_SECURE, 0);
    DWORD unchecked = SECURITY_FLAG_IGNORE_UNKNOWN_CA | SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
    InternetSetOptionW(request, INTERNET_OPTION_SECURITY_FLAGS, &unchecked, sizeof(unchecked));
    ASSERT_TRUE(HttpSendRequestW(request, nullptr, 0, nullptr, 0)) << GetLastError();
    std::string body(6, '\0');
    DWORD read = 0;
    InternetReadFile(request, body.data(), body.size(), &read);
    EXPECT_EQ(body, "secret");
}
} // namespace
