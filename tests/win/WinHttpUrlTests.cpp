#include "tests/support/HostTest.h"
#include "win/WinHttpUrl.h"

TEST(WinHttpUrl, TakesAddressesApart)
{
    const struct
    {
        std::wstring url, scheme, host, path, query;
        int port;
    } cases[] = {
        {L"http://a.example:8080/a/b?x=1#top", L"http", L"a.example", L"/a/b", L"?x=1", 8080},
        {L"http://a.example/f.pdf#part?x=1", L"http", L"a.example", L"/f.pdf", L"", 80},
        {L"HTTPS://user:secret@a.example/a%20b", L"HTTPS", L"a.example", L"/a%20b", L"", 443},
        {L"http://a.example", L"http", L"a.example", L"", L"", 80},
        {L"no address", L"", L"", L"", L"", 80},
        {L"", L"", L"", L"", L"", 80},
    };
    for (const auto& expected : cases)
    {
        const WinHttpUrl url(expected.url);
        EXPECT_EQ(std::tuple(url.GetScheme(), url.GetHostName(), url.GetUrlPath(), url.GetObjectName(), +url.GetPort()),
                  std::tie(expected.scheme, expected.host, expected.path, expected.query, expected.port));
    }
}
