#include "base/QueryValues.h"
#include "sandbox/web/WebServer.h"
#include "tests/support/HostTest.h"

using Parameters = sandbox::QueryParameters;

// Values from documents, pages and servers that would add, hide or change parameters if they went in as they are.
const std::wstring Hostile[] = {L"{ID}&access_token=x#", L"a+b c", L"100%25", L"k=v;w", L"é文😀", L"", L"-._~"};

TEST(Address, ATemplateTakesValuesThatTheServerReadsBackAsTheyWere)
{
    for (const std::wstring& value : Hostile)
    {
        const std::wstring address =
            FillAddressTemplate(L"http://s.test/register?docId=%s&full=%s&access-token=%s#top", {value, L"1", L"T"});
        EXPECT_EQ(sandbox::ReadQuery(address),
                  (Parameters{{L"docId", value}, {L"full", L"1"}, {L"access-token", L"T"}}))
            << address;
        EXPECT_EQ(DecodeQueryValue(EncodeQueryValue(value)), value);
    }
}

TEST(Address, AParameterGoesIntoTheQueryBeforeAnyFragment)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"http://s.test/f.pdf", L"http://s.test/f.pdf?ticket=a%26b%23c"},
        {L"http://s.test/f.pdf#part", L"http://s.test/f.pdf?ticket=a%26b%23c#part"},
        {L"http://s.test/f.pdf?id=7#part?x=1", L"http://s.test/f.pdf?id=7&ticket=a%26b%23c#part?x=1"},
        {L"http://s.test/f.pdf?", L"http://s.test/f.pdf?ticket=a%26b%23c"},
        {L"http://s.test/f.pdf?id=7&", L"http://s.test/f.pdf?id=7&ticket=a%26b%23c"},
    };
    for (const auto& [address, withTicket] : cases)
        EXPECT_EQ(AddQueryParameter(address, L"ticket", L"a&b#c"), withTicket) << address;
}

TEST(Address, AServerDecodesEscapesAndPlusSignsOnly)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"a+b%20c", L"a b c"}, {L"%E6%96%87%e6%96%87", L"文文"}, {L"%zz%4", L"%zz%4"}, {L"%", L"%"}, {L"文", L"文"},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(DecodeQueryValue(text), value) << text;
}

TEST(Address, SecretsAreNamedInAnyLetterCase)
{
    for (const std::wstring name : {L"access_token", L"ACCESS-TOKEN", L"Ticket"})
        EXPECT_TRUE(IsSecretParameter(std::wstring_view(name))) << name;
    for (const std::wstring name : {L"token", L"myticket", L"ticket ", L"tİcket", L""})
        EXPECT_FALSE(IsSecretParameter(std::wstring_view(name))) << name;
}
