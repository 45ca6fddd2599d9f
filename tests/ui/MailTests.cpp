#include "base/Files.h"
#include "base/Text.h"
#include "tests/support/PluginTest.h"
#include "tests/ui/PageTest.h"
#include "ui/Mail.h"
#include "win/Module.h"

namespace
{

class Mail : public PluginTest
{
protected:
    void SetUp() override
    {
        Load();
        SwitchLogsOn();
        PutFile(attachment, "%PDF-1.7");
    }

    // A request for the attachment, with these members before "path".
    std::string RequestFor(const std::wstring& path, const std::string& members = {}) const
    {
        return "{" + members + R"("path":")" + WideToUtf8String(JsonEscaped(path)) + "\"}";
    }

    // Writes the request as the host does, in the ANSI code page.
    std::wstring RequestFile(const std::wstring& text) const
    {
        PutFile(requestFile, WideToMultiByteString(text));
        return requestFile;
    }

    HWND MainFrame() const { return editor.frame.Handle(); }

    const std::wstring folder = GetExecutableFolder() + L"\\mail";
    const std::wstring attachment = folder + L"\\Report.pdf";
    const std::wstring requestFile = folder + L"\\request.json";
};

TEST_F(Mail, SendsWhatTheRequestAsksForWithTheCopyListAsTheCopies)
{
    const std::string full = R"("to":"ann@example.test","username":"Ann","ccList":"bob@example.test;cy@example.test",)"
                             R"("title":"Your report","body":"Here it is.\nRegards","filename":"Report.pdf",)";
    const struct
    {
        const char* name;
        std::string json;
        sandbox::SentMail sent;
    } cases[] = {
        {"every member",
         RequestFor(attachment, full),
         {L"ann@example.test", L"bob@example.test;cy@example.test", L"", L"Your report", L"Here it is.\nRegards",
          attachment, L"Report.pdf"}},
        {"only the path", RequestFor(attachment), {L"", L"", L"", L"", L"", attachment, L""}},
        {"null and numbers",
         RequestFor(attachment, R"("to":null,"ccList":7,"title":"\u00c4rger","body":2.5,)"),
         {L"", L"7", L"", L"\u00c4rger", L"2.5", attachment, L""}},
        {"a folder", RequestFor(folder, R"("filename":"mail",)"), {L"", L"", L"", L"", L"", folder, L"mail"}},
    };
    for (const auto& [name, json, sent] : cases)
    {
        SCOPED_TRACE(name);
        editor.mails.clear();
        MailRequestParties parties;
        EXPECT_TRUE(ParseMailParamAndSend(json, parties));
        EXPECT_FALSE(parties.attachmentMissing);
        ASSERT_EQ(editor.mails.size(), 1u);
        const sandbox::SentMail& mail = editor.mails.front();
        EXPECT_EQ(
            std::tie(mail.to, mail.cc, mail.bcc, mail.subject, mail.body, mail.attachmentPath, mail.attachmentName),
            std::tie(sent.to, sent.cc, sent.bcc, sent.subject, sent.body, sent.attachmentPath, sent.attachmentName));
        EXPECT_EQ(mail.parent, MainFrame());
        EXPECT_EQ(parties.to, sent.to);
        EXPECT_EQ(parties.filename, sent.attachmentName);
    }
    EXPECT_THAT(TraceLines(), Contains("Run Client Mail"));
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(Mail, SendsNothingForTextThatIsNoObjectOrAnAttachmentThatIsGone)
{
    const struct
    {
        std::string json;
        bool parsed;
    } cases[] = {
        {"not JSON", false},
        {R"(["to","ann@example.test"])", false},
        {"", false},
        {"{}", true},
        {RequestFor(folder + L"\\Gone.pdf", R"("to":"ann@example.test","username":"Ann","filename":"Gone.pdf",)"),
         true},
    };
    for (const auto& [json, parsed] : cases)
    {
        MailRequestParties parties;
        EXPECT_EQ(ParseMailParamAndSend(json, parties), parsed) << json;
        EXPECT_EQ(parties.attachmentMissing, parsed) << json;
    }
    EXPECT_THAT(editor.mails, IsEmpty());
    EXPECT_THAT(TraceLines(), Contains("ParseMailParamAndSend Failed"));
    EXPECT_THAT(TraceLines(), Not(Contains("Run Client Mail")));
}

TEST_F(Mail, TellsWhoAskedForAMissingFileAndWhomToSendItTo)
{
    const struct
    {
        std::wstring username;
        std::wstring text;
    } cases[] = {
        {L"Ann Lee", L"Kelvane Veltra service can not locate the file Gone.pdf requested by Ann Lee(ann@example.test). "
                     L"You might have moved or deleted the file. You can manually search your file storage and send "
                     L"the file to Ann Lee(ann@example.test)."},
        {L"", L"Kelvane Veltra service can not locate the file Gone.pdf requested by ann@example.test. You might have "
              L"moved or deleted the file. You can manually search your file storage and send the file to "
              L"ann@example.test."},
    };
    for (const auto& [username, text] : cases)
    {
        messages.clear();
        ShowMailErrorMessage(L"Gone.pdf", username, L"ann@example.test");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, text);
        EXPECT_EQ(messages[0].caption, L"Kelvane LumoraPDF");
        EXPECT_EQ(messages[0].type, static_cast<UINT>(MB_OK));
        EXPECT_EQ(messages[0].parent, MainFrame());
    }
}

TEST_F(Mail, ThePagesRequestIsSentOrItsMissingFileNamed)
{
    const std::wstring sent = Utf8ToWideString(RequestFor(attachment, R"("to":"ann@example.test",)"));
    EXPECT_EQ(CallBridge({}, L"Veltra", L"SendClientMail", sent), L"False");
    ASSERT_EQ(editor.mails.size(), 1u);
    EXPECT_EQ(editor.mails[0].to, L"ann@example.test");
    EXPECT_THAT(messages, IsEmpty());

    const std::wstring gone =
        Utf8ToWideString(RequestFor(folder + L"\\Gone.pdf", R"("to":"ann@example.test","filename":"Gone.pdf",)"));
    EXPECT_EQ(CallBridge({}, L"Veltra", L"SendClientMail", gone), L"False");
    EXPECT_EQ(CallBridge({}, L"Veltra", L"SendClientMail", L"not JSON"), L"False");
    EXPECT_EQ(editor.mails.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text, HasSubstr(L"the file Gone.pdf requested by ann@example.test."s));
}

TEST_F(Mail, ARequestFileIsReadInTheCodePageServedOnceAndDeleted)
{
    const std::wstring request = Utf8ToWideString(
        RequestFor(attachment, R"("to":"ann@example.test","title":"Gr)" + WideToUtf8String(L"\u00fc\u00df") + "e\","));
    SendMailFromRequestFile(RequestFile(request));
    EXPECT_FALSE(PathExists(requestFile));
    ASSERT_EQ(editor.mails.size(), 1u);
    EXPECT_EQ(editor.mails[0].subject, L"Gr\u00fc\u00dfe");

    SendMailFromRequestFile(requestFile);
    EXPECT_EQ(editor.mails.size(), 1u) << "a file that is gone asks for nothing";

    SendMailFromRequestFile(RequestFile(L"{\"to\":"));
    EXPECT_FALSE(PathExists(requestFile)) << "invalid text is deleted too";

    SendMailFromRequestFile(RequestFile(Utf8ToWideString(
        RequestFor(folder + L"\\Gone.pdf", R"("to":"ann@example.test","username":"Ann","filename":"Gone.pdf",)"))));
    EXPECT_FALSE(PathExists(requestFile));
    EXPECT_EQ(editor.mails.size(), 1u);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text, HasSubstr(L"the file Gone.pdf requested by Ann(ann@example.test)."s));
}

TEST_F(Mail, AFileLinkRequestGivesItsLinkAndTokenAndNeverLogsTheToken)
{
    const std::optional<FileLinkRequest> request = ReadFileLinkRequestFile(
        RequestFile(L"{\"filelink\":\"https://files.example.test/get?id=12\",\"token\":\"tk-5ecret\"}"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->link, L"https://files.example.test/get?id=12");
    EXPECT_EQ(request->token, L"tk-5ecret");
    EXPECT_FALSE(PathExists(requestFile));

    const std::optional<FileLinkRequest> empty = ReadFileLinkRequestFile(RequestFile(L"{\"token\":null}"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->link, L"");
    EXPECT_EQ(empty->token, L"");

    EXPECT_FALSE(ReadFileLinkRequestFile(RequestFile(L"tk-5ecret")));
    EXPECT_FALSE(PathExists(requestFile));
    EXPECT_FALSE(ReadFileLinkRequestFile(requestFile));

    const std::vector<std::string> lines = TraceLines();
    EXPECT_THAT(lines, Contains(HasSubstr("https://files.example.test/get?id=12")));
    EXPECT_THAT(lines, Contains("ParseMailParamAndSend Failed"));
    EXPECT_THAT(lines, Not(Contains(HasSubstr("tk-5ecret"))));
}
} // namespace
