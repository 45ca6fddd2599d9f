#include "localservice/CommunicationThread.h"
#include "tests/localservice/LocalServiceTest.h"
#include "tracking/DomainAccess.h"

namespace
{
using CommunicationThread = LocalServiceTest;

TEST_F(CommunicationThread, WithoutTheLibraryFiveFailuresEndItAndTheReconnectionClosesTheHost)
{
    Queue(Operation(L"Open"));
    Queue(Operation(L"Close"));
    StartCommunicationThread(State());
    ASSERT_EQ(WaitForSingleObject(State().thread.Get(), 30'000), WAIT_OBJECT_0);
    EXPECT_EQ(State().sendErrors, FailedSendsBeforeReconnect);
    EXPECT_EQ(QueuedCount(), 2u) << "nothing is lost";
    EXPECT_EQ(TraceLinesWith("Send Info Error:: ").size(), 5u);
    EXPECT_THAT(TraceLinesWith("\"operator\":\"Close\""), IsEmpty()) << "the failed record stays first";

    ASSERT_TRUE(PumpUntilQuit()) << "the host's main frame was closed";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              L"The Veltra service is not running. The application will be restarted to repair the service.");
    EXPECT_EQ(messages[0].parent, editor.frame.Handle());
    EXPECT_EQ(State().sendErrors, 0);
    EXPECT_THAT(TraceLines(), testing::IsSupersetOf({"Service Socket Error, Reconnect", "PlugCommunication thread END",
                                                     "Restart Service Thread", "Restart Service Thread End"}));

    // A second request for the same failure, and the thread that was not restarted.
    PostTrackerMessage(WM_TRACKER_RECONNECT);
    PumpUntil([] { return true; });
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(WaitForSingleObject(State().thread.Get(), 0), WAIT_OBJECT_0);
}

TEST_F(CommunicationThread, AHeadWithoutItsIdsWaitsForThemWithoutCountingAFailure)
{
    OperationRecord waiting = Operation(L"Open", L"ids.example");
    waiting.info.cAppID.clear();
    waiting.info.userIdNeeded = true;
    Queue(waiting);
    StartCommunicationThread(State());

    ASSERT_TRUE(Eventually([] { return TraceLinesWith("NeedUserID.").size() >= 3; }));
    EXPECT_EQ(State().sendErrors, 0);
    EXPECT_THAT(TraceLinesWith("Send Info"), IsEmpty());

    // Released from the user-id wait, it still waits for its application id, which the domain then gets.
    ClearUserIdWait(State());
    ASSERT_TRUE(Eventually([] { return !TraceLinesWith("Need CAppID.").empty(); }));
    SetDomainAppId(L"ids.example", L"app-9");
    ASSERT_EQ(WaitForSingleObject(State().thread.Get(), 30'000), WAIT_OBJECT_0);
    const auto sends = TraceLinesWith("Send Info Error:: ");
    ASSERT_EQ(sends.size(), 5u);
    EXPECT_THAT(sends[0], AllOf(HasSubstr(R"("cAppID":"app-9")"), HasSubstr(R"("cUserID":"")")));
}

TEST_F(CommunicationThread, ClosingWithoutAThreadDoesNothingAndTheOpenDocumentsStopWaiting)
{
    State().CloseDataStorageThread();
    EXPECT_FALSE(State().thread);

    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x10), .signInState = 1});
    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x20), .signInState = 1});
    ResetOpenDocFlags();
    for (const TrackedDocRecord& record : theApp.m_openDocs)
        EXPECT_EQ(record.signInState, 0);
}
} // namespace
