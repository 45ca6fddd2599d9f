#include "Deployment.h"
#include "core/GlobalHandler.h"
#include "service/ClientDescription.h"
#include "service/ProductInfo.h"
#include "service/RequestHeaders.h"
#include "service/ServiceUrls.h"
#include "tests/support/HostTest.h"

#include <tuple>

using Product = HostTest;

TEST(ServiceUrls, AQueryIsReadUpToItsFirstEmptyPair)
{
    const std::pair<const wchar_t*, QueryPairs> cases[] = {
        {L"http://a/?a=%31=&title=Caf%C3%A9 文&b", {{L"a", L"%31="}, {L"title", L"Café 文"}, {L"", L"b"}}},
        {L"?a=1&a=2#x&", {{L"a", L"1"}, {L"a", L"2#x"}}},
        {L"?a=1&&b=2", {{L"a", L"1"}}},
        {L"?&a=1", {}},
        {L"http://a/?", {{L"", L""}}},
        {L"http://a/", {{L"", L"http://a/"}}},
    };
    for (const auto& [address, pairs] : cases)
        EXPECT_EQ(ParseUrlQuery(address), pairs) << address;
}

TEST(ServiceUrls, TheServerRootEndsWithTheRealHostName)
{
    const std::pair<const wchar_t*, std::wstring> cases[] = {
        {L"http://A.example:8080/p?q", L"http://A.example"},
        {L"https://t/p", L"https://t"},
        {L"https://good.example.org@good.example/", L"https://good.example.org@good.example"},
        {L"a.example/p", L""},
    };
    for (const auto& [address, root] : cases)
        EXPECT_EQ(GetServerRoot(address), root);
}

TEST(ServiceUrls, TheAccessTokenIsAParameterOfTheLinkNeverPartOfItsPath)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"http://s.example/files/a.pdf?id=7", L"http://s.example/files/a.pdf?id=7&access_token=T"},
        {L"http://s.example/files/a.pdf", L"http://s.example/files/a.pdf?access_token=T"},
        {L"http://s.example", L"http://s.example?access_token=T"},
        {L"http://s.example/files/f.pdf#part", L"http://s.example/files/f.pdf?access_token=T#part"},
        {L"http://s.example/files/f.pdf?id=7#part?x", L"http://s.example/files/f.pdf?id=7&access_token=T#part?x"},
    };
    for (const auto& [link, withToken] : cases)
        EXPECT_EQ(AppendAccessToken(link, L"T"), withToken) << link;
}

// A site is the scheme, the host and the port, as a request to the address would use them; any other spelling of a
// host is another site, and so is an address that names a user.
TEST(ServiceUrls, AnAddressIsOnAServerOnlyOnItsSite)
{
    const std::tuple<const wchar_t*, const wchar_t*, bool> cases[] = {
        {L"http://s.example/files/a.pdf?id=7", L"http://s.example", true},
        {L"HTTP://S.Example/a.pdf", L"http://s.example/any/page", true},
        {L"http://s.example:80/a.pdf", L"http://s.example", true},
        {L"http://s.example/a.pdf", L"http://S.EXAMPLE:80", true},
        {L"https://s.example:443/a.pdf", L"https://s.example", true},
        {L"http://127.0.0.1/a.pdf", L"http://127.0.0.1", true},
        {L"http://s.example:8081/evil", L"http://s.example", false},
        {L"http://s.example:443/a.pdf", L"https://s.example", false},
        {L"https://s.example/a.pdf", L"http://s.example", false},
        {L"http://elsewhere.example/a.pdf", L"http://s.example", false},
        {L"http://s.example@elsewhere.example/a.pdf", L"http://s.example", false},
        {L"http://s.example\\@elsewhere.example/a.pdf", L"http://s.example", false},
        {L"http://user:secret@s.example/a.pdf", L"http://s.example", false},
        {L"http://s.example.elsewhere.example/a.pdf", L"http://s.example", false},
        {L"http://s.example./a.pdf", L"http://s.example", false},
        {L"http://2130706433/a.pdf", L"http://127.0.0.1", false},
        {L"http://0x7f.0.0.1/a.pdf", L"http://127.0.0.1", false},
        {L"http://127.1/a.pdf", L"http://127.0.0.1", false},
        {L"http://[::ffff:127.0.0.1]/a.pdf", L"http://127.0.0.1", false},
        {L"ftp://s.example/a.pdf", L"ftp://s.example", false},
        {L"/files/a.pdf", L"http://s.example", false},
        {L"", L"", false},
        {L"http://s.example/a.pdf", L"", false},
    };
    for (const auto& [url, server, isOn] : cases)
        EXPECT_EQ(IsOnServer(url, server), isOn) << url << " on " << server;
}

TEST_F(Product, IsDescribedToPagesAndInHelpLinks)
{
    const auto link = [](std::wstring_view host, const wchar_t* rest) {
        return L"https://" + std::wstring(host) + L"/go.php?do=redirect&title=vTL-tutorial&product=Kelvane%20" + rest;
    };
    editor.facts.edition = "Pro Plus";
    EXPECT_EQ(GetRedirectUrl(L"vTL-tutorial"),
              link(Deployment::RedirectHost, L"LumoraPDF&language=en_us&version=9.0&edition=Pro%20Plus"
                                             L"&utm_source=client-app&utm_medium=button&utm_campaign=lumora9.0.1"));

    editor.facts = {.name = "Kelvane Reader", .version = L"10.2.3.4", .edition = "Enterprise", .language = L""};
    SetRegText(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Kelvane Software\\Kelvane Reader", L"packagelang", L"zh-cn");
    EXPECT_THAT(GetRedirectUrl(L"vTL-tutorial"), EndsWith(L"&utm_campaign=reader10.2.3"));
    editor.facts.version = L"10.2.3";
    EXPECT_EQ(GetRedirectUrl(L"vTL-tutorial"),
              link(Deployment::RedirectHostChinese, L"Reader&language=en_us&version=10.2&edition=Enterprise"));
    EXPECT_EQ(GetProductInfoJson(),
              R"({"edition":"Enterprise","language":"en_us","product":"Kelvane Enterprise Reader","version":"10.2"})"
              "\n");
}

TEST_F(Product, DownloadsUseTheClientDescriptionAndTheGetTheHostsOwnWords)
{
    editor.facts = {.name = "", .version = L"", .language = L""};
    EXPECT_THAT(FillClientInfo(), testing::FieldsAre("en-us", "2.0.0.0", "Kelvane Lumora", "8.0.0.0"));

    editor.facts = {.version = L"9.0.1", .edition = "Enterprise", .language = L""};
    const std::wstring system = GetSystemUserAgent();
    EXPECT_THAT(system, AllOf(StartsWith(L"Mozilla/"), EndsWith(L")")));

    CGlobalHandler& controller = CGlobalHandler::GetInstance();
    controller.BuildJsonRequestHeaders();
    EXPECT_EQ(controller.GetUserAgent(), L"VTL/2.0.0.0 " + system + L" Kelvane_Enterprise_Reader/9.0.1 Veltra/9.0.1");
    EXPECT_EQ(controller.GetRequestHeaders(),
              L"Content-type: application/json\r\n"
              L"X-veltra-UA: al(en-us);cv(2.0.0.0);an(Kelvane Enterprise Reader);av(9.0.1)\r\n"
              L"Accept-Language: en-us\r\n");

    const RequestHeaders get = MakeGetHeaders();
    EXPECT_EQ(get.userAgent, L"VTL/2.0.0.0 " + system + L" Kelvane_LumoraPDF/9.0.1 VeltraDRM/9.0.1");
    EXPECT_EQ(get.headerBlock,
              L"X-veltra-UA: al();cv(2.0.0.0);an(Kelvane LumoraPDF);av(9.0.1)\r\nAccept-Language: \r\n");
}
