#include "localservice/DataStorage.h"
#include "sdk/HostFurniture.h"
#include "service/OwnerLookup.h"
#include "tests/support/ServiceTest.h"

namespace
{
struct ShownBar
{
    std::string name;
    std::wstring message;
    std::wstring title;
    std::vector<int> words; // at 0x14, 0x38 and 0x40
};

std::vector<ShownBar> bars;
std::vector<std::string> barsShown;

class OwnerLookup : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        bars.clear();
        barsShown.clear();
        editor.tables.Serve(HostMessageBarAdd, [](Document, KR_MessageBarRec bar) {
            bars.push_back({bar.name, bar.message, bar.title, {bar.word14, bar.word38, bar.word40}});
        });
        editor.tables.Serve(HostMessageBarShow, [](Document, const char* name, int show) {
            barsShown.push_back(std::string(name) + " " + std::to_string(show));
        });
        library.Answer("GetDocOwnerID", "owner-7");
        theApp.SetDocRecord(record);
    }

    static CDataStorage& State() { return *g_pDataStorage; }

    const Document doc = reinterpret_cast<Document>(0x5A0);
    const TrackedDocRecord record{.doc = doc, .tracked = true, .docIdUrl = domain + L"/cDocID/{D}", .domain = domain};
};

TEST_F(OwnerLookup, StoresTheOwnerAndShowsTheOpenMessageInABar)
{
    library.Answer("GetOpenMessage", R"({"message":"Read me first"})");
    StartOwnerLookups(State());

    ASSERT_TRUE(PumpUntil([] { return !bars.empty(); }));
    EXPECT_EQ(theApp.GetDocRecord(doc).ownerUserId, "owner-7");
    EXPECT_TRUE(theApp.GetDocRecord(doc).ownerFound);
    EXPECT_EQ(bars[0].name, "RecvOpenMessageBulb");
    EXPECT_EQ(bars[0].message, L"Read me first");
    EXPECT_EQ(bars[0].title, L"Open Message");
    EXPECT_THAT(bars[0].words, ElementsAre(1, 0, 1));
    EXPECT_THAT(barsShown, ElementsAre("RecvOpenMessageBulb 1"));
    EXPECT_FALSE(State().ownerLookups->GetOwnerJob(doc)) << "the answer took the job";

    // Once the owner is known, a sign-in asks no more.
    const size_t asked = library.Calls("GetDocOwnerID").size();
    StartOwnerLookups(State());
    EXPECT_EQ(library.Calls("GetDocOwnerID").size(), asked);
}

TEST_F(OwnerLookup, DropsTheAnswerForADocumentThatWasClosed)
{
    ASSERT_EQ(StartOwnerLookup(State(), record), LookupStart::Started);
    ASSERT_TRUE(Eventually([&] { return State().ownerLookups->GetOwnerJob(doc).value_or(OwnerJob{}).found; }));
    theApp.m_openDocs.clear();

    OnDocOwnerFound(State(), doc);
    FinishJobs();
    EXPECT_THAT(theApp.m_openDocs, IsEmpty());
    EXPECT_THAT(library.Calls("GetOpenMessage"), IsEmpty());
    EXPECT_FALSE(State().ownerLookups->GetOwnerJob(doc));

    ShowOpenMessage(doc, L"late");
    EXPECT_THAT(bars, IsEmpty()) << "a closed document's handle never goes to the host";
}

TEST_F(OwnerLookup, ShowsWhatTheMessageServiceAnswersAndAnEmptyBarForTheRest)
{
    const struct
    {
        std::optional<std::string> answer;
        std::wstring message;
    } cases[] = {
        {R"({"message":"Hello"})", L"Hello"},
        {"{}", L""},
        {R"({"message":null})", L""},
        {"not JSON", L""},
        {std::nullopt, L""},
    };
    for (const auto& [reply, message] : cases)
    {
        bars.clear();
        library.Answer("GetOpenMessage", reply);
        QueueGetDocOpenMessage(doc);
        ASSERT_TRUE(PumpUntil([] { return !bars.empty(); })) << reply.value_or("(null)");
        EXPECT_EQ(bars[0].message, message) << reply.value_or("(null)");
    }
    EXPECT_THAT(TraceLines(), Contains("RecvOpenMessageNotification data Parse Failed"));
}
} // namespace

namespace
{
TEST_F(OwnerLookup, ALookUpThatOutlastsTheUnloadStillEndsWithTheLibraryItHeld)
{
    library.Hold("GetDocOwnerID", true);
    ASSERT_EQ(StartOwnerLookup(State(), record), LookupStart::Started);
    ASSERT_TRUE(Eventually([&] { return library.WaitingCalls("GetDocOwnerID") == 1; }));
    HANDLE lookUp = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), State().ownerThreads.back().Get(), GetCurrentProcess(), &lookUp,
                                SYNCHRONIZE, FALSE, 0));
    const UniqueKernelHandle thread(lookUp);

    editor.plugin.Unload();
    EXPECT_FALSE(g_pDataStorage);
    library.Hold("GetDocOwnerID", false);
    // The answer's text goes back to the library, which the thread kept; nothing that is gone is touched.
    ASSERT_EQ(WaitForSingleObject(thread.Get(), 30'000), WAIT_OBJECT_0);
    EXPECT_EQ(library.OutstandingTexts(), 0u);
}
} // namespace
