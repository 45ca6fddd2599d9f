// Registering a new version through the service's registration page, and what each way of closing it leaves.
#include "base/Json.h"
#include "sandbox/web/WebServer.h"
#include "tests/ui/CommandTest.h"
#include "ui/UiEventHandler.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Each test opens a document tracked at version v1, lets Register play one whole visit to the
// page, and then compares the record, the ids in the document and the calls that the service
// noted.
class PublishVersion : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // This answer has to be in place before a test clicks the command; the document must also
        // start at v1, or the later comparisons with the old version would mean nothing.
        library.Answer("GetAppeDocPermission", R"({"newVersion":"1","review":"0"})");
        doc = OpenTrackedFile(L"C:\\docs\\a.pdf");
        ASSERT_EQ(theApp.GetDocRecord(doc).versionIdUrl, VersionIdUrl("v1"));
    }

    // Plays the page: it notes the copy's path and whether the copy is there, and then closes as the test says.
    void Register(const std::function<void(const FakeBrowser::View&)>& page)
    {
        // The page function is copied into the handler, because the handler stays in
        // browser.onLoad after Register has returned.
        browser.onLoad = [this, page](FakeBrowser::View& view) {
            pageUrl = view.url;
            const std::optional<std::wstring> reply = FakeBrowser::Call(view, L"Veltra", L"GetUploadDocPath");
            // When the command leaves the reply alone, an empty object is parsed in its place, so
            // the failure shows up as a missing path and not as a parse error.
            copyPath = Utf8ToWideString(ParseJson(WideToUtf8String(reply.value_or(L"{}")))["tempDocPath"].asString());
            // The copy is looked for while the page is still open, since the tests expect it to be
            // gone once the command has ended.
            copyExisted = PathExists(copyPath);
            page(view);
        };
        // The page plays inside this call, from the dialog's message loop, so the tests can read
        // the results as soon as it returns.
        CUserUIEventHandler::OnClickedPublishVersion(doc);
    }

    static void CloseWith(const FakeBrowser::View& view, const std::wstring& closeType)
    {
        FakeBrowser::Call(view, L"Veltra", L"CloseWindow", closeType);
    }

    size_t Replies() { return localService.Calls("KLS_vTLActiveReply").size(); }

    // The old version must stand in both places that hold it, the record in memory and the ids in
    // the document. An empty previous version shows that no half-made registration was left in the
    // record.
    void ExpectOldVersion()
    {
        const TrackedDocRecord record = theApp.GetDocRecord(doc);
        EXPECT_EQ(record.versionIdUrl, VersionIdUrl("v1"));
        EXPECT_EQ(record.prevVersionIdUrl, L"");
        EXPECT_EQ(IdsOf(doc).version.first, "v1");
        EXPECT_FALSE(EventSeen("usage Edit RegisterNewVersion Add Update Notification=True"));
    }

    Document doc = nullptr;
    std::wstring pageUrl, copyPath;
    bool copyExisted = false;
};

// Both close types run on the same document, so the second round starts from the first round's
// result: v1 is the previous version in round one, and the id registered in round one is the
// previous version in round two.
TEST_F(PublishVersion, ClosingTypesOneAndTwoRegisterTheVersionEachTimeWithANewId)
{
    std::wstring previous = VersionIdUrl("v1");
    for (const std::wstring closeType : {L"1", L"2"})
    {
        Register([&](const FakeBrowser::View& view) {
            FakeBrowser::Call(view, L"Veltra", L"SetUpdateNotice", L"1");
            FakeBrowser::Call(view, L"Veltra", L"SetRegisterSuccessMsg", L"Registered.");
            CloseWith(view, closeType);
        });

        const TrackedDocRecord record = theApp.GetDocRecord(doc);
        EXPECT_THAT(record.versionIdUrl, StartsWith(domain + L"/cVersionID/{"));
        EXPECT_NE(record.versionIdUrl, previous);
        EXPECT_EQ(record.prevVersionIdUrl, previous) << "the version registered before";
        EXPECT_EQ(IdsOf(doc).version.first, WideToUtf8String(record.versionId));
        EXPECT_TRUE(EventSeen("usage Edit RegisterNewVersion Add Update Notification=True"));
        EXPECT_THAT(MessageTexts(), Contains(L"Registered."));
        EXPECT_TRUE(copyExisted);
        EXPECT_FALSE(PathExists(copyPath)) << "the copy goes";
        previous = record.versionIdUrl;
        // Messages and events are dropped between the rounds, or those of the first would satisfy
        // the checks of the second.
        messages.clear();
        ForgetEvents();
    }
    EXPECT_EQ(Replies(), 2u);
    // The service's template keeps its own escapes, and the service reads each value as it was.
    EXPECT_THAT(pageUrl, EndsWith(L"&from=%2Feditor"));
    // ReadQuery gives the decoded values, so %2Feditor in the address is compared as /editor here,
    // while the check above looks at the raw text.
    EXPECT_EQ(sandbox::ReadQuery(pageUrl), (sandbox::QueryParameters{{L"docId", DocIdUrl("doc")},
                                                                     {L"full", L"1"},
                                                                     {L"access-token", Utf8ToWideString(account.token)},
                                                                     {L"from", L"/editor"}}));
}

TEST_F(PublishVersion, AnyOtherEndLeavesTheOldVersion)
{
    // The page may close with a zero, with nothing at all or with text that is no number; none of
    // them counts as a registration.
    const std::array<std::wstring, 3> closeTypes{L"0", L"", L"register"};
    for (const std::wstring& closeType : closeTypes)
    {
        Register([&](const FakeBrowser::View& view) { CloseWith(view, closeType); });
        ExpectOldVersion();
        EXPECT_TRUE(copyExisted);
        EXPECT_FALSE(PathExists(copyPath));
    }
    EXPECT_EQ(Replies(), closeTypes.size());
    // These pages never asked for the version's information, so there is nothing that the service
    // might have registered and no deletion is due, even for the empty close type.
    EXPECT_THAT(library.Calls("DeleteDocVersion"), IsEmpty());
}

// A page that had the version to upload and then ends without a close type, as when the editor quits under it, may
// have registered it; one that says it did not is taken at its word.
TEST_F(PublishVersion, APageCutShortAfterItHadTheVersionHasTheVersionDeleted)
{
    std::vector<std::wstring> cutShort;
    for (const std::wstring closeType : {L"", L"0"})
    {
        Register([&](const FakeBrowser::View& view) {
            // Asking for the version's information is what sets this test apart from the one
            // above. A reply left alone counts as False and fails here too.
            ASSERT_NE(FakeBrowser::Call(view, L"Veltra", L"GetVersionInfo").value_or(L"False"), L"False");
            // While the page is open the record already carries the new version's id. It is noted
            // only in the round with the empty close type, the one round from which a deletion is
            // expected.
            if (closeType.empty())
                cutShort.push_back(theApp.GetDocRecord(doc).versionIdUrl);
            CloseWith(view, closeType);
        });
        ExpectOldVersion();
        EXPECT_FALSE(PathExists(copyPath));
    }
    const std::vector<sandbox::ServiceControl::Call> deletions = library.Calls("DeleteDocVersion");
    ASSERT_EQ(deletions.size(), 1u);
    EXPECT_THAT(deletions[0], Contains(WideToUtf8String(cutShort.at(0))));
    EXPECT_EQ(Replies(), 2u);
}

TEST_F(PublishVersion, ARegistrationWhoseSaveFailsIsDeletedOnTheServiceAndTheOldVersionComesBack)
{
    std::wstring registered;
    Register([&](const FakeBrowser::View& view) {
        registered = theApp.GetDocRecord(doc).versionIdUrl;
        // Saving starts to fail only once the page is open, so the failure hits the save that
        // follows a successful registration and nothing before it.
        editor.failSaves = true;
        CloseWith(view, L"1");
    });
    ExpectOldVersion();
    const std::vector<sandbox::ServiceControl::Call> deletions = library.Calls("DeleteDocVersion");
    ASSERT_EQ(deletions.size(), 1u);
    // The deletion must name the id that the record held while the page was open, not v1, to which
    // the record has returned by now.
    EXPECT_THAT(deletions[0], Contains(WideToUtf8String(registered)));
    EXPECT_EQ(Replies(), 1u);
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_FALSE(PathExists(copyPath));
}

// The box that asks for the save handles messages, during which the document may close.
TEST_F(PublishVersion, ADocumentThatClosesWhileTheSaveIsAskedForIsNeitherSavedNorRegistered)
{
    sandbox::MarkChanged(doc);
    answer = IDYES;
    // The document is closed while the question is still up, and then the answer is Yes, so the
    // command goes on with a document that no longer exists. The IsOpen check lets this run more
    // than once without closing it twice.
    answersWhen = [this] {
        if (IsOpen(doc))
            sandbox::CloseDocument(doc);
        return true;
    };
    Register([](const FakeBrowser::View&) { ADD_FAILURE() << "the page was shown"; });

    // The one message is the question about saving. The document's record is not checked, since
    // the document is gone.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(EventSeen("saved C:\\docs\\a.pdf"));
    EXPECT_THAT(browser.views, IsEmpty());
    EXPECT_EQ(Replies(), 0u);
}

TEST_F(PublishVersion, WithoutAPageAddressNothingIsShownAndNoCopyIsLeft)
{
    library.Fail("GetApiURL");
    std::array<wchar_t, MAX_PATH> temp{};
    GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
    Register([](const FakeBrowser::View&) {});

    EXPECT_THAT(browser.views, IsEmpty());
    ExpectOldVersion();
    EXPECT_EQ(Replies(), 0u);
    // No page plays here to report the copy's path, so the test works it out: GetTempPathW ends
    // its result with a backslash, and the document's file name follows directly.
    EXPECT_FALSE(PathExists(std::wstring(temp.data()) + L"a.pdf"));
}
} // namespace
