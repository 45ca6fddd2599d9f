#include "core/PluginInterface.h"
#include "tests/localservice/LocalServiceTest.h"
#include "tests/support/MockDocEventHandler.h"
#include "tests/support/ServiceTest.h"

#include <stdexcept>

namespace
{
// The service with its server not yet set up, as before the account plug-in announced it.
class DomainLookup : public ServiceTest
{
protected:
    void SetUp() override
    {
        Load();
        SwitchLogsOn();
        ProgressDialog::Serve(editor.tables);
    }

    static CTrackerWnd& Window() { return *theApp.m_pTrackerWnd; }
};
TEST_F(DomainLookup, AServerThatTheLibraryKnowsAnswersAtOnce)
{
    site.SetUpServer();
    EXPECT_EQ(Window().GetDomainSync(domain, false), domain);
    EXPECT_EQ(Window().GetDomainSync(domain, true), domain);
    EXPECT_THAT(ProgressDialog::positions, IsEmpty());
    EXPECT_THAT(library.Calls("InitServer"), testing::SizeIs(1)) << "only the site's own";
}

TEST_F(DomainLookup, AnUnknownServerIsSetUpOnAThreadBehindAProgressDialog)
{
    EXPECT_EQ(Window().GetDomainSync(domain, true), domain);
    EXPECT_THAT(ProgressDialog::positions, ElementsAre(20, 40, 60, 80, 100));
    EXPECT_THAT(ProgressDialog::texts, ElementsAre(L"The Veltra server is currently initiating."));
    ASSERT_THAT(library.Calls("InitServer"), testing::SizeIs(1));
    EXPECT_EQ(library.Calls("InitServer")[0][0], domainText);
    // The two threads' lines, each in its own order.
    EXPECT_THAT(TraceLinesWith("Sync"),
                ElementsAre("CTrackerWnd::GetDomainSync FindVTLServerByDomain HostURL=[" + domainText + "]",
                            "CTrackerWnd::GetDomainSync CreateEventForGetDomain",
                            "CTrackerWnd::GetDomainSync CreateGetDomainThread",
                            "CTrackerWnd::GetDomainSync WaitEventForGetDomain",
                            "CTrackerWnd::GetDomainSync CloseGetDomainThread"));
    EXPECT_THAT(TraceLinesWith("WaitEventForGetDomain "),
                ElementsAre("WaitEventForGetDomain WAIT_OBJECT_0", "WaitEventForGetDomain CloseHandle"));
    EXPECT_THAT(TraceLinesWith("Routine"), ElementsAre("CTrackerWnd::GetDomainRoutine End"));
    EXPECT_THAT(TraceLines(), Contains("CTrackerWnd::SetEventForGetDomain Domain=[" + domainText + "]"));
}

TEST_F(DomainLookup, NoDomainForAnEmptyAddressOrAServerThatCannotBeSetUp)
{
    EXPECT_EQ(Window().GetDomainSync(L"", true), L"");
    EXPECT_EQ(Window().GetDomainSync(L"http://elsewhere.example", true), L"");
    library.Fail("KVT_GetVTLPlatform");
    EXPECT_EQ(Window().GetDomainSync(domain, true), L"");
    // The ribbon's state procedures may log the record end point meanwhile.
    std::vector<std::string> ends = TraceLinesWith(" End");
    std::erase_if(ends, [](const std::string& line) { return !line.starts_with("CTrackerWnd::"); });
    EXPECT_THAT(ends, ElementsAre("CTrackerWnd::GetDomainSync End: wsHostURL is empty",
                                  "CTrackerWnd::GetDomainRoutine End: FindVTLServerByDomain nullptr",
                                  "CTrackerWnd::GetDomainSync End: VTLPlatform::GetInstance nullptr"));
}

using SynchronousUpload = ServiceTest;

TEST_F(SynchronousUpload, RunsOnItsOwnThreadWhileMessagesArePumped)
{
    testing::NiceMock<MockHandler> handler;
    theApp.m_pPluginInterface->Register(&handler);
    const Document doc = reinterpret_cast<Document>(0x330);
    const DWORD userInterface = GetCurrentThreadId();
    DWORD uploader = 0;
    LRESULT pumped = 0;
    EXPECT_CALL(handler, OnUploadDocInfo(doc, testing::_, 0)).WillOnce([&](Document, ByteString, int) {
        uploader = GetCurrentThreadId();
        // Answered only while the waiting thread goes on handling its messages.
        pumped = SendMessageTimeoutW(theApp.m_pTrackerWnd->Handle(), WM_NULL, 0, 0, SMTO_NORMAL, 10'000, nullptr);
        return 1;
    });

    OperationInfo info{.doc = doc};
    theApp.m_pTrackerWnd->UploadDocInfoSync(info);
    EXPECT_EQ(info.uploadResult, UploadResult::TakenOver);
    EXPECT_NE(uploader, userInterface);
    EXPECT_NE(pumped, 0);
}

TEST_F(SynchronousUpload, ThatThrowsIsReportedAndEndsTheWaitAsFailed)
{
    testing::NiceMock<MockHandler> handler;
    theApp.m_pPluginInterface->Register(&handler);
    EXPECT_CALL(handler, OnUploadDocInfo).WillOnce([](Document, ByteString, int) -> int {
        throw std::runtime_error("upload broke");
    });
    OperationInfo info{.doc = reinterpret_cast<Document>(0x340), .uploadResult = UploadResult::Uploaded};
    theApp.m_pTrackerWnd->UploadDocInfoSync(info);
    EXPECT_EQ(info.uploadResult, UploadResult::None);
    EXPECT_THAT(TraceLines(), Contains(EndsWith("upload broke")));
}
} // namespace
