#include "base/Encoding.h"
#include "base/Text.h"
#include "sandbox/common/Cng.h"
#include "tests/support/HostTest.h"

TEST(Text, ConvertsTheWholeLength)
{
    EXPECT_EQ(WideToUtf8String(L"é\0文😀"s), "é\0文😀"s);
    EXPECT_EQ(Utf8ToWideString("é\0文😀"s), L"é\0文😀"s);
    EXPECT_EQ(Utf8ToWideString("a\xFFz"), L"a\uFFFDz");
    EXPECT_EQ(WideToMultiByteString(L"é文", 1252), "\xE9?");
    EXPECT_EQ(MultiByteToWideString("\xE9", 1252), L"é");
    EXPECT_EQ(Utf8ToWideString({}), L"");
    EXPECT_EQ(WideToUtf8String({}), "");
}

TEST(Text, FillsPlaceholdersInOrderAndLeavesOtherPercentSignsAlone)
{
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"%s/%s", L"%s1/b"}, {L"x=%s", L"x=%s1"}, {L"%s %s %s", L"%s1 b %s"}, {L"%2F%n%d%s%", L"%2F%n%d%s1%"},
        {L"", L""},
    };
    for (const auto& [text, filled] : cases)
        EXPECT_EQ(FillPlaceholders(text, {L"%s1", L"b"}), filled);
}

TEST(Encoding, PercentEscapes)
{
    EXPECT_EQ(UrlEncode("azAZ09-_.~"), "azAZ09-_.~");
    EXPECT_EQ(UrlEncode("a b/c+é\0&=#%?$!*'(),"s), "a%20b%2Fc%2B%C3%A9%00%26%3D%23%25%3F%24%21%2A%27%28%29%2C");

    const std::pair<std::string, std::string> decodings[] = {
        {"%2f%2F+", "//+"}, {"Caf%C3%A9", "Café"}, {"%4z", "J"}, {"a%4", "a%4"}, {"%", "%"}, {"", ""},
    };
    for (const auto& [text, bytes] : decodings)
        EXPECT_EQ(UrlDecode(text), bytes) << text;
}

TEST(Encoding, Base64AgreesWithWindowsAndBreaksLinesAfterWholeGroups)
{
    std::string bytes;
    for (int size = 0; size < 120; bytes += static_cast<char>(size++ * 37))
    {
        std::string expected = sandbox::ToBase64(bytes);
        for (size_t lines = bytes.size() / 57; lines > 0; --lines)
            expected.insert(lines * 76, "\r\n");
        ASSERT_EQ(Base64Encode(bytes), expected) << size;
        ASSERT_EQ(Base64Decode(expected), bytes) << size;
    }
}

TEST(Encoding, MalformedBase64DecodesAsFarAsItGoes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"=QUJD\r\n \xE9REVG", "ABCDEF"}, {"QQ==Qg==", "AB"}, {"QU!D", "A@\x03"}, {"QUI", "AB"}, {"QUJDR", "ABC"},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(Base64Decode(text), bytes) << text;
}
