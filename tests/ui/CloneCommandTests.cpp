// Cloning a tracked document beside it: the roads on which the source stays as it was, and those that make a clone.
#include "core/PluginInterface.h"
#include "tests/support/MockDocEventHandler.h"
#include "tests/ui/CommandTest.h"
#include "ui/UiEventHandler.h"
#include "win/CString.h"

#include <functional>
#include <utility>

namespace
{
using testing::_;
using testing::NiceMock;
using testing::Return;

constexpr wchar_t CloneFailed[] = L"Failed to clone this Veltra document. Please try again.";
constexpr wchar_t Cloned[] = L"The Veltra document has been cloned successfully.";

class CloneCommand : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        answer = IDYES;
        doc = OpenTrackedFile(source);
        ASSERT_TRUE(theApp.GetDocRecord(doc).tracked);
        before = theApp.GetDocRecord(doc);
    }

    // The source has its own ids, path and name again, in its record and in its store.
    void ExpectSourceAsBefore()
    {
        const TrackedDocRecord record = theApp.GetDocRecord(doc);
        EXPECT_EQ(record.docIdUrl, DocIdUrl("doc"));
        EXPECT_EQ(record.versionIdUrl, VersionIdUrl("v1"));
        EXPECT_EQ(record.docId, before.docId);
        EXPECT_EQ(record.versionId, before.versionId);
        EXPECT_EQ(record.prevDocIdUrl, before.prevDocIdUrl);
        EXPECT_EQ(record.prevVersionIdUrl, before.prevVersionIdUrl);
        EXPECT_EQ(record.filePath, source);
        EXPECT_EQ(record.fileName, L"a.pdf");
        EXPECT_TRUE(record.followSavePath);
        EXPECT_EQ(IdsOf(doc).document.first, "doc");
        EXPECT_EQ(IdsOf(doc).version.first, "v1");
        EXPECT_EQ(IdsOf(doc).domain, domainText);
    }

    const std::wstring source = L"C:\\docs\\a.pdf";
    const std::wstring clonePath = L"C:\\docs\\a_cloned.pdf";
    Document doc = nullptr;
    TrackedDocRecord before;
};

TEST_F(CloneCommand, EachFailurePutsTheSourceBackAsItWasAndLeavesNoClone)
{
    const struct
    {
        const char* name;
        std::function<void()> arrange;
    } failures[] = {
        {"the save fails", [this] { editor.failSaves = true; }},
        {"the upload fails", [this] { library.Fail("UploadcDocVersionInfo"); }},
        {"a rights-managed clone that the local service refuses",
         [this] {
             TrackedDocRecord record = theApp.GetDocRecord(doc);
             record.securityMethod = L"Veltra DRM Encryption";
             theApp.SetDocRecord(record);
             sandbox::ObjectOf(doc).securityHandler = L"Veltra DRM Encryption";
             localService.Fail("KLS_UpLoadVTL");
         }},
    };
    for (const auto& failure : failures)
    {
        failure.arrange();
        const std::wstring result = CUserUIEventHandler::OnClickedForkDocument(doc, true, {});
        EXPECT_EQ(result, L"") << failure.name;
        EXPECT_FALSE(PathExists(clonePath)) << failure.name;
        ExpectSourceAsBefore();
        EXPECT_FALSE(sandbox::ObjectOf(doc).changed) << failure.name << ": its changed mark is cleared again";
        EXPECT_TRUE(IsOpen(doc)) << failure.name;
        EXPECT_THAT(MessageTexts(), Contains(CloneFailed)) << failure.name;
        EXPECT_FALSE(EventSeen("usage SaveAs ForkcDocument")) << failure.name;

        editor.failSaves = false;
        library.Fail("UploadcDocVersionInfo", 0);
        localService.Fail("KLS_UpLoadVTL", 0);
        theApp.SetDocRecord(before);
        messages.clear();
        ForgetEvents();
    }
}

TEST_F(CloneCommand, AHandlerThatRefusesOrADeclinedQuestionStopsItBeforeAnythingIsWritten)
{
    NiceMock<MockHandler> handler;
    ON_CALL(handler, CanCloneDoc(_)).WillByDefault(Return(0));
    theApp.m_pPluginInterface->Register(&handler);
    EXPECT_EQ(CUserUIEventHandler::OnClickedForkDocument(doc, true, {}), L"");
    EXPECT_THAT(messages, IsEmpty());
    theApp.m_pPluginInterface = std::make_unique<CPluginInterface>();

    answer = IDNO;
    EXPECT_EQ(CUserUIEventHandler::OnClickedForkDocument(doc, true, {}), L"");
    EXPECT_THAT(MessageTexts(), ElementsAre(StartsWith(L"When you clone a document")));
    EXPECT_FALSE(PathExists(clonePath));
    ExpectSourceAsBefore();
}

// The question's box handles messages, during which the document may close.
TEST_F(CloneCommand, ADocumentThatClosesWhileTheQuestionIsUpIsNotCloned)
{
    answersWhen = [this] {
        if (IsOpen(doc))
            sandbox::CloseDocument(doc);
        return true;
    };
    EXPECT_EQ(CUserUIEventHandler::OnClickedForkDocument(doc, true, {}), L"");
    EXPECT_THAT(MessageTexts(), ElementsAre(StartsWith(L"When you clone a document"))) << "nor any result";
    EXPECT_FALSE(PathExists(clonePath));
    EXPECT_THAT(library.Calls("UploadcDocVersionInfo"), IsEmpty());
}

// Closes the document from a timer of the user-interface thread once the clone's upload waits for the service, and
// lets the upload go on.
class CloserDuringUpload
{
public:
    CloserDuringUpload(Document doc, sandbox::ServiceControl& library) : m_timer(SetTimer(nullptr, 0, 20, Tick))
    {
        s_doc = doc;
        s_library = &library;
        library.Hold("UploadcDocVersionInfo", true);
    }
    CloserDuringUpload(const CloserDuringUpload&) = delete;
    CloserDuringUpload& operator=(const CloserDuringUpload&) = delete;
    ~CloserDuringUpload()
    {
        KillTimer(nullptr, m_timer);
        s_library->Hold("UploadcDocVersionInfo", false);
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (!s_doc || s_library->WaitingCalls("UploadcDocVersionInfo") == 0)
            return;
        sandbox::CloseDocument(std::exchange(s_doc, nullptr));
        s_library->Hold("UploadcDocVersionInfo", false);
    }

    static inline Document s_doc = nullptr;
    static inline sandbox::ServiceControl* s_library = nullptr;
    UINT_PTR m_timer;
};

TEST_F(CloneCommand, ASourceThatClosesDuringTheUploadIsLeftAloneAndNoCloneStays)
{
    const CloserDuringUpload closer(doc, library);
    EXPECT_EQ(CUserUIEventHandler::OnClickedForkDocument(doc, true, {}), L"");
    EXPECT_FALSE(IsOpen(doc));
    EXPECT_FALSE(PathExists(clonePath));
    EXPECT_THAT(MessageTexts(), ElementsAre(StartsWith(L"When you clone a document"), CloneFailed));
    EXPECT_THAT(theApp.m_openDocs, IsEmpty()) << "no record comes back for the closed source";
}

TEST_F(CloneCommand, ThroughThePublishedTableTheSourceStaysOpenWithItsOwnIdsAndTheCallerGetsTheClone)
{
    CString result;
    VeltraForkDocument(PublishedTable(), doc, &result, 0, CString(L"_copy"));

    const std::wstring made = L"C:\\docs\\a_copy.pdf";
    EXPECT_EQ(result.Text(), made);
    EXPECT_TRUE(PathExists(made));
    EXPECT_TRUE(IsOpen(doc));
    ExpectSourceAsBefore();
    EXPECT_TRUE(EventSeen("usage SaveAs ForkcDocument"));
    EXPECT_THAT(messages, IsEmpty()) << "nothing is asked or shown";

    // The source's next save is its own, not the clone's.
    sandbox::MarkChanged(doc);
    ASSERT_TRUE(sandbox::SaveDocument(doc));
    EXPECT_EQ(theApp.GetDocRecord(doc).docIdUrl, DocIdUrl("doc"));
    EXPECT_EQ(IdsOf(doc).document.first, "doc");
}

TEST_F(CloneCommand, FromTheRibbonTheCloneTakesTheSourcesPlace)
{
    PutFile(clonePath, "taken");
    const std::wstring result = CUserUIEventHandler::OnClickedForkDocument(doc, true, {});
    EXPECT_EQ(result, L"C:\\docs\\a_cloned(1).pdf");
    EXPECT_FALSE(IsOpen(doc));
    ASSERT_NE(editor.activeDocument, nullptr);
    EXPECT_EQ(AskText(HostDocGetFilePath, editor.activeDocument), result);
    EXPECT_THAT(MessageTexts(), ElementsAre(StartsWith(L"When you clone a document"), Cloned));
}
} // namespace
