/*
 * Checks which links are handed to the system's browser. The first part registers harmless
 * commands for three schemes and calls the link callback, so that an opened address leaves a line
 * in a file. The second part puts single addresses to the predicate that decides whether one may
 * be opened, without starting anything.
 */
#include "base/Files.h"
#include "tests/support/HostTest.h"
#include "ui/OpenLink.h"
#include "ui/SystemBrowser.h"
#include "win/Module.h"

namespace
{
// Every scheme below opens through a command that notes its address in a file, as a browser would open it.
class OpenLink : public HostTest
{
protected:
    OpenLink()
    {
        for (const wchar_t* scheme : {L"https", L"javascript", L"veltra-test"})
        {
            const std::wstring key = scheme;
            // A ddeexec key would make the shell talk to a running program by DDE instead of
            // relying on the command alone.
            RegDeleteTreeW(HKEY_CLASSES_ROOT, (key + L"\\shell\\open\\ddeexec").c_str());
            // The mere presence of this value, even empty, marks the key as a URL scheme.
            SetRegText(HKEY_CLASSES_ROOT, key, L"URL Protocol", L"");
            // Appends with >>, so a line from one scheme does not wipe out that of another.
            SetRegText(HKEY_CLASSES_ROOT, key + L"\\shell\\open\\command", L"",
                       L"cmd.exe /c echo %1>>\"" + opened + L"\"");
        }
    }

    const std::wstring opened = GetExecutableFolder() + L"\\opened.txt";
};

TEST_F(OpenLink, TakesEveryLinkAndOpensOnlyWebAndMailAddresses)
{
    for (const wchar_t* url : {L"javascript:alert(1)", L"veltra-test:run", L"https:", L""})
    {
        // Reset for each link, so that the callback itself must set it: a refused link still
        // counts as handled.
        int handled = 0;
        EXPECT_EQ(OpenLinkCallback(nullptr, 0, url, &handled), 1);
        EXPECT_EQ(handled, 1);
    }
    // Neither the address nor the flag has to be given.
    EXPECT_EQ(OpenLinkCallback(nullptr, 0, nullptr, nullptr), 1);

    int handled = 0;
    EXPECT_EQ(OpenLinkCallback(nullptr, 0, L"https://pages.example/help", &handled), 1);
    EXPECT_EQ(handled, 1);
    // The command runs in a process of its own, so the file appears some time later. Waiting for
    // the line's end avoids reading half an address.
    ASSERT_TRUE(Eventually([&] { return ReadWholeFile(opened).value_or("").find('\n') != std::string::npos; }));
    EXPECT_THAT(ReadWholeFile(opened).value_or(""), StartsWith("https://pages.example/help"));
    EXPECT_THAT(ReadWholeFile(opened).value_or(""), Not(HasSubstr(":run")));
}

// What reaches the shell cannot end the handler's argument and add one of its own.
TEST(SystemBrowser, TakesOnlyWholeWebAndMailAddressesThatStayOneArgument)
{
    // A quote, space, tab, line break or control character is refused, as is a backslash at the
    // end, which could escape the closing quote of the handler's argument. Encoded forms such as
    // %22 and %20 pass. The slash after \x85 and \x7f ends the hex escape; a b right behind it
    // would be taken as another digit.
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"https://pages.example/help?a=1&b=%22x%22#top", true},
        {L"HTTP://pages.example:8080/", true},
        {L"http://pages.example/caf\u00e9", true},
        {L"mailto:someone@example.test?subject=Hello%20there", true},
        {L"https:", false},
        {L"https://", false},
        {L"http:///no-host", false},
        {L"mailto:", false},
        {L"javascript:alert(1)", false},
        {L"file:///C:/windows/win.ini", false},
        {L"C:\\windows\\system32\\calc.exe", false},
        {L"https://pages.example/\" --new-window file:///C:/", false},
        {L"https://pages.example/ --kiosk", false},
        {L"https://pages.example/a\tb", false},
        {L"https://pages.example/a\r\nb", false},
        {L"https://pages.example/a\x85/b", false},
        {L"https://pages.example/a\x7f/b", false},
        {L"https://pages.example/ends-in\\", false},
        {L"mailto:a@example.test\" /c calc", false},
        {L" https://pages.example/", false},
        {L"", false},
    };
    for (const auto& [url, browsable] : cases)
        EXPECT_EQ(IsBrowsableAddress(url), browsable) << url;
}
} // namespace
