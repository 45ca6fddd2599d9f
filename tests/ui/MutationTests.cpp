// Damaged page arguments and request files fed to their readers in the loaded plug-in: nothing traps or throws, and a
// request file is gone once it was read, whatever it held.
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "tests/support/Mutations.h"
#include "tests/ui/PageTest.h"
#include "ui/DocSearchBrowserDlg.h"
#include "ui/HtmlPublishUpdateDlg.h"
#include "ui/Mail.h"
#include "win/Module.h"

namespace
{

// The members are initialised in declaration order and build on each other: folder comes before
// the paths, and the two dialogs before the contexts that hold their addresses. The dialogs get no
// parent and no test here opens them; they serve as the owners that a bridge call is made for.
class PageMutations : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // The block sample below names this same path, so a request whose path survived the damage
        // still matches the registration's record.
        registration.m_uploadRecord.filePath = copyPath;
        // Ten bytes, the bound that the block test holds each reply against.
        PutFile(copyPath, "0123456789");
        PutFile(attachment, "%PDF-1.7");
    }

    const std::wstring folder = GetExecutableFolder() + L"\\temp";
    const std::wstring copyPath = folder + L"\\copy.pdf";
    const std::wstring attachment = folder + L"\\Report.pdf";
    const std::wstring requestFile = folder + L"\\request.json";
    CHtmlPublishUpdateDlg registration{nullptr};
    CDocSearchBrowserDlg servicePage{nullptr};
    const BrowserContext ofServer{ServerText{domain}};
    const BrowserContext ofRegistration{&registration};
    const BrowserContext ofServicePage{&servicePage};
};

TEST_F(PageMutations, DamagedArgumentsOfEachCommandAreAnsweredWithoutFault)
{
    // The path has backslashes, which JSON takes as escapes: unescaped, the \t of \temp would be
    // read as a tab and the sample would name another file before any damage was done.
    const std::string copy = WideToUtf8String(JsonEscaped(copyPath));
    const struct
    {
        const BrowserContext& context;
        const wchar_t* category;
        const wchar_t* command;
        std::string sample;
    } cases[] = {
        {ofRegistration, L"Veltra", L"GetFileContentInBlocks", R"({"filePath":")" + copy + R"(","offset":8,"size":4})"},
        {ofRegistration, L"Veltra", L"SetUpdateNotice", "3"},
        {ofServicePage, L"Veltra", L"VeltraSettings",
         R"({"page":"setting","sign_in":"1","share_use_vtl":"0","automatically_save":"1","dont_msg":"0"})"},
        {ofServicePage, L"Veltra", L"WelcomeDontShowAgain", R"({"dont_msg":"1"})"},
        {ofServer, L"Veltra", L"AllMessagesAreChecked", R"({"url":")" + WideToUtf8String(domain) + "\"}"},
        {ofServer, L"Veltra", L"GetErrorFromServer", "100007"},
        {ofServer, L"Veltra", L"SendClientMail",
         R"({"to":"ann@example.test","username":"Ann","ccList":"b@example.test;c@example.test","title":"T",)"
         R"("body":"B","filename":"Report.pdf","path":")" +
             WideToUtf8String(JsonEscaped(attachment)) + "\"}"},
        {ofServer, L"VeltraDRM", L"ChangeOwner", "d-1"},
    };
    for (const auto& [context, category, command, sample] : cases)
    {
        mutations::Mutator mutator(sample);
        // The damaged texts start from a request the command knows, so that many of them can get
        // past the first parsing step.
        for (const std::string& text : mutator.Take(150))
        {
            // For most commands the reply is not judged, since damage may leave a valid request or
            // not; the test is that the call returns.
            const std::optional<std::wstring> reply =
                CallBridge(context, category, command, MultiByteToWideString(text));
            // A block is never more than was asked for, nor more than the copy holds.
            if (reply && *reply != L"False" && std::wstring_view(command) == L"GetFileContentInBlocks")
            {
                // The undamaged sample, offset 8 and size 4, would give 2 bytes, but damage can
                // change both numbers. Ten, the whole file, is the limit that holds for whatever
                // they became.
                EXPECT_LE(asInt(FindMember(ParseJson(WideToUtf8String(*reply)), "curSize")), 10) << text;
            }
        }
    }
}

TEST_F(PageMutations, ADamagedRequestFileIsReadOnceAndDeleted)
{
    const std::string mail = R"({"to":"ann@example.test","username":"Ann","filename":"Report.pdf","path":")" +
                             WideToUtf8String(JsonEscaped(attachment)) + "\"}";
    const std::string fileLink = R"({"filelink":"https://files.example.test/get?id=12","token":"tk-5ecret"})";
    // Both readers must fit one function pointer type, so the lambda captures nothing and drops
    // the result of the second reader.
    const std::pair<std::string, void (*)(const std::wstring&)> cases[] = {
        {mail, SendMailFromRequestFile},
        {fileLink, [](const std::wstring& path) { static_cast<void>(ReadFileLinkRequestFile(path)); }},
    };
    for (const auto& [sample, read] : cases)
    {
        mutations::Mutator mutator(sample);
        for (const std::string& text : mutator.Take(200))
        {
            // Written anew in each round. Without this the check below would pass on the deletion
            // made by an earlier round.
            PutFile(requestFile, text);
            read(requestFile);
            EXPECT_FALSE(PathExists(requestFile)) << text;
        }
    }
}
} // namespace
