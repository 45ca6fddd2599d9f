#include "download/InternetMark.h"

#include <gmock/gmock.h>

namespace
{
TEST(InternetMark, NamesTheLinkWithoutTheTokenOrTheTicket)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"https://files.test/a.pdf", L"https://files.test/a.pdf"},
        {L"https://files.test/a.pdf?access_token=secret", L"https://files.test/a.pdf"},
        {L"https://files.test/a.pdf?id=7&access_token=secret", L"https://files.test/a.pdf?id=7"},
        {L"https://files.test/a.pdf?access_token=secret&id=7", L"https://files.test/a.pdf?id=7"},
        {L"https://files.test/a?x=1&access-token=s&ticket=t&y=2", L"https://files.test/a?x=1&y=2"},
        {L"https://files.test/a?ticket=t#page=2", L"https://files.test/a#page=2"},
        {L"https://files.test/a?access_token&id=7", L"https://files.test/a?id=7"},
        {L"https://files.test/a?my_access_token=kept&&id=7", L"https://files.test/a?my_access_token=kept&id=7"},
        {L"https://files.test/a#x?access_token=fragment", L"https://files.test/a#x?access_token=fragment"},
        {L"https://files.test/a?Access_Token=s&TICKET=t&ACCESS-TOKEN=s&id=7", L"https://files.test/a?id=7"},
    };
    for (const auto& [link, named] : cases)
        EXPECT_EQ(LinkWithoutSecrets(link), named);
}

TEST(InternetMark, IsTheInternetZoneWithTheLinkOnALineOfItsOwn)
{
    EXPECT_EQ(ZoneIdentifierText(L"https://files.test/a.pdf?id=7"),
              "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=https://files.test/a.pdf?id=7\r\n");
    // A link cannot add a line that names another zone.
    EXPECT_EQ(ZoneIdentifierText(L"https://files.test/a\r\nZoneId=0\t\x7F"),
              "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=https://files.test/a%0D%0AZoneId=0%09%7F\r\n");
    EXPECT_EQ(ZoneIdentifierText(L"https://files.test/\u4E2D.pdf"),
              "[ZoneTransfer]\r\nZoneId=3\r\nHostUrl=https://files.test/\xE4\xB8\xAD.pdf\r\n");
}
} // namespace
