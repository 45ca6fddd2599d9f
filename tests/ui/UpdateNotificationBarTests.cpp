#include "tests/ui/CommandTest.h"
#include "ui/UpdateNotificationMgr.h"

#include <set>

namespace
{
using testing::Each;
using testing::SizeIs;

constexpr wchar_t Message[] = L"A newer version is out.";
constexpr wchar_t Link[] = L"http://127.0.0.1/download?id=v2";

// A tracked document of the signed-in user, with the bars that its notices add.
class UpdateBars : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        doc = OpenTrackedFile(L"C:\\docs\\a.pdf");
        ASSERT_TRUE(Manager()) << "a document whose user is known gets a keeper of its bars";
        OpenClipboard(nullptr);
        EmptyClipboard();
        CloseClipboard();
    }

    CUpdateNotificationMgr* Manager() const { return theApp.GetDocRecord(doc).updateNotificationMgr; }

    void Add(std::wstring link, int linkType, std::wstring noticeText)
    {
        Manager()->AddNotification({.message = Message,
                                    .noticeText = std::move(noticeText),
                                    .link = std::move(link),
                                    .newVersionId = VersionIdUrl("v2"),
                                    .linkType = linkType,
                                    .domain = domain});
    }

    const std::vector<sandbox::MessageBar>& Bars() { return editor.handles[doc].bars; }

    // As the host does when the user clicks the bar's only button.
    void Press(const sandbox::MessageBar& bar)
    {
        ASSERT_THAT(bar.buttons, SizeIs(1));
        bar.buttons[0].proc(bar.clientData);
    }

    static std::wstring Clipboard()
    {
        std::wstring text;
        if (!OpenClipboard(nullptr))
            return text;
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT))
        {
            text = static_cast<const wchar_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return text;
    }

    Document doc = nullptr;
};

TEST_F(UpdateBars, TheNoticeChoosesTheOneButton)
{
    struct Case
    {
        const wchar_t* link;
        int linkType;
        const wchar_t* noticeText;
        UpdateBarButton button;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {Link, 1, L"", UpdateBarButton::Download, {"GetUpdateDocument"}},
        {Link, 0, L"mail me", UpdateBarButton::CopyLink, {"GetUpdateDocument"}},
        {Link, 2, L"", UpdateBarButton::CopyLink, {"GetUpdateDocument"}},
        {L"", 1, L"mail me", UpdateBarButton::SendEmail, {"SendEmail"}},
        {L"", 1, L"", UpdateBarButton::None, {}},
    };
    for (const Case& each : cases)
    {
        SCOPED_TRACE(testing::Message() << each.link << " " << each.linkType << " " << each.noticeText);
        EXPECT_EQ(ButtonFor(each.link, each.linkType, each.noticeText), each.button);
        const size_t before = Bars().size();
        Add(each.link, each.linkType, each.noticeText);
        ASSERT_THAT(Bars(), SizeIs(before + 1));
        const sandbox::MessageBar& bar = Bars().back();
        EXPECT_EQ(bar.message, Message);
        EXPECT_EQ(bar.title, L"Update Notification");
        EXPECT_TRUE(bar.shown);
        std::vector<std::string> ids;
        for (const sandbox::MessageBarButton& button : bar.buttons)
            ids.push_back(button.id);
        EXPECT_EQ(ids, each.ids);
    }
    EXPECT_EQ(Bars()[0].buttons.at(0).title, L"Download");
    EXPECT_EQ(Bars()[1].buttons.at(0).title, L"Copy Link");
    EXPECT_EQ(Bars()[3].buttons.at(0).title, L"Send Email");
}

TEST_F(UpdateBars, NoticesWithinOneTickKeepBarsOfTheirOwn)
{
    // A host that only notes the names is quick enough for many notices to share a tick.
    static std::vector<std::string> added, hidden;
    editor.tables.Serve(HostMessageBarAdd, [](Document, KR_MessageBarRec bar) { added.emplace_back(bar.name); });
    editor.tables.Serve(HostMessageBarShow, [](Document, const char* name, int show) {
        if (show == 0)
            hidden.emplace_back(name);
    });
    constexpr size_t notices = 50;
    for (size_t index = 0; index < notices; ++index)
        Add(L"", 1, L"mail me");
    ASSERT_THAT(added, SizeIs(notices));
    EXPECT_THAT(std::set(added.begin(), added.end()), SizeIs(notices)) << "the host would replace a bar of one name";
    EXPECT_THAT(added, Each(StartsWith("VeltraUpdateNotificationBar_")));

    sandbox::CloseDocument(doc);
    EXPECT_THAT(std::set(hidden.begin(), hidden.end()), testing::ContainerEq(std::set(added.begin(), added.end())))
        << "closing the document hides every bar";
}

TEST_F(UpdateBars, ClosingTheDocumentHidesItsBars)
{
    Add(Link, 0, L"");
    Add(L"", 0, L"mail me");
    sandbox::CloseDocument(doc);
    EXPECT_THAT(editor.events.Lines(), testing::IsSupersetOf({"bar-hidden "s + WideToUtf8String(Message),
                                                              "bar-hidden "s + WideToUtf8String(Message)}));
    EXPECT_FALSE(theApp.GetDocRecord(doc).updateNotificationMgr);
}

TEST_F(UpdateBars, CopyLinkCopiesTheBareLinkAndSaysSo)
{
    Add(Link, 0, L"");
    Press(Bars().back());
    EXPECT_EQ(Clipboard(), Link) << "no token goes to the clipboard";
    ASSERT_THAT(messages, SizeIs(1));
    EXPECT_EQ(messages[0].text, L"The link has been copied on your clipboard.");
    EXPECT_EQ(messages[0].type, static_cast<UINT>(MB_ICONINFORMATION | MB_OK));
    EXPECT_TRUE(Bars().back().shown) << "the button leaves its bar";

    // A clipboard that another window holds takes nothing, and nothing is said.
    ASSERT_TRUE(OpenClipboard(editor.frame.Handle()));
    Press(Bars().back());
    CloseClipboard();
    EXPECT_THAT(messages, SizeIs(1));
}

TEST_F(UpdateBars, SendEmailAsksTheServiceOnTheWorkerAndTellsOnlyASuccess)
{
    Add(L"", 1, L"Version 2 is out");
    const std::vector<std::string> trace = TraceOf([&] {
        Press(Bars().back());
        FinishJobs();
    });
    EXPECT_THAT(library.Calls("UpdateNotificationSendEmail"),
                ElementsAre(Call{account.token, WideToUtf8String(VersionIdUrl("v2")), "Version 2 is out"}));
    ASSERT_THAT(messages, SizeIs(1));
    EXPECT_EQ(messages[0].text, L"Email has been sent successfully.");
    EXPECT_THAT(trace, Contains(HasSubstr("CVTLServerManager::UpdateNotificationSendEmail End: ErrorCode=[0]")));

    library.Fail("UpdateNotificationSendEmail", 1);
    const std::vector<std::string> failed = TraceOf([&] {
        Press(Bars().back());
        FinishJobs();
    });
    EXPECT_THAT(messages, SizeIs(1)) << "a refusal shows nothing";
    EXPECT_THAT(failed, Contains(HasSubstr("KVT_UpdateNotificationSendEmail FAIED")));
    for (const std::string& line : TraceLines())
        EXPECT_THAT(line, Not(HasSubstr(account.token)));
}

TEST_F(UpdateBars, SendEmailForAServerThatIsNotThereLogsBothLines)
{
    Manager()->AddNotification({.message = Message, .noticeText = L"out", .domain = L"nowhere.example"});
    const std::vector<std::string> trace = TraceOf([&] {
        Press(Bars().back());
        FinishJobs();
    });
    EXPECT_THAT(trace, testing::IsSupersetOf({HasSubstr("UpdateNotificationSendEmail End: GetvTLServer nullptr"),
                                              HasSubstr("KVT_UpdateNotificationSendEmail FAIED")}));
    EXPECT_THAT(messages, IsEmpty());
}
} // namespace
