#include "localservice/CommunicationThread.h"
#include "tests/localservice/LocalServiceTest.h"
#include "tracking/DomainAccess.h"

namespace
{
using testing::SizeIs;

// The JSON of the sent operations, by their operators.
std::vector<std::string> SentOperators(const std::vector<sandbox::LocalServiceControl::Call>& sent)
{
    std::vector<std::string> names;
    for (const auto& call : sent)
    {
        const size_t start = call.at(1).find(R"("operator":")") + 12;
        names.push_back(call[1].substr(start, call[1].find('"', start) - start));
    }
    return names;
}

class CommunicationThread : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        StartFor(L"docs.example");
        ASSERT_EQ(LinkOf(L"docs.example"), LocalServiceState::Linked);
    }

    std::vector<std::string> Sent() const { return SentOperators(service.Sent()); }

    // The thread that gives up posts the reconnection as its last act, so the handler, or the unload, may come before
    // its handle is signalled. A handle that never is stands for it here.
    void LeaveAThreadThatGaveUpAndIsStillEnding()
    {
        service.Fail("KLS_SendStorageData", 5);
        Queue(Operation(L"Open"));
        ASSERT_EQ(WaitForSingleObject(State().thread.Get(), 30'000), WAIT_OBJECT_0);
        State().thread = Duplicate(m_ending.Get());
    }

    static UniqueKernelHandle Duplicate(HANDLE handle)
    {
        HANDLE copy = nullptr;
        DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS);
        return UniqueKernelHandle(copy);
    }

private:
    const UniqueKernelHandle m_ending{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

TEST_F(CommunicationThread, FourFailedSendsAndThenAGoodOneLeaveItRunning)
{
    service.Fail("KLS_SendStorageData", 4);
    Queue(Operation(L"Open"));
    ASSERT_TRUE(Eventually([&] { return !Sent().empty(); }));
    EXPECT_EQ(State().sendErrors, 0);
    EXPECT_THAT(TraceLinesWith("Send Info Error:: "), SizeIs(4));
    EXPECT_EQ(WaitForSingleObject(State().thread.Get(), 0), WAIT_TIMEOUT);

    Queue(Operation(L"Close"));
    ASSERT_TRUE(Eventually([&] { return Sent().size() == 2; }));
    PumpUntil([] { return true; });
    EXPECT_THAT(service.Calls("KLS_DisConnectLocalService"), IsEmpty()) << "no reconnection";
}

TEST_F(CommunicationThread, RecordsLeftByAThreadThatGaveUpAreSentAtTheUnload)
{
    service.Fail("KLS_SendStorageData", 5);
    Queue(Operation(L"Open"));
    Queue(Operation(L"Close"));
    ASSERT_EQ(WaitForSingleObject(State().thread.Get(), 30'000), WAIT_OBJECT_0);
    EXPECT_THAT(Sent(), IsEmpty());

    // The reconnection that the thread asked for is not handled before the unload.
    editor.plugin.Unload();
    EXPECT_THAT(Sent(), ElementsAre("Open", "Close"));
}

TEST_F(CommunicationThread, AThreadThatGaveUpButHasNotEndedYetIsFollowedByOneThatSends)
{
    LeaveAThreadThatGaveUpAndIsStillEnding();
    ASSERT_TRUE(PumpUntil([&] { return Sent().size() == 1; })) << "the reconnection starts a thread";
    EXPECT_THAT(Sent(), ElementsAre("Open"));
}

TEST_F(CommunicationThread, TheUnloadDrainsWhatAThreadThatGaveUpButHasNotEndedYetLeft)
{
    LeaveAThreadThatGaveUpAndIsStillEnding();
    State().CloseDataStorageThread(INFINITE);
    EXPECT_THAT(Sent(), ElementsAre("Open"));
}

TEST_F(CommunicationThread, ASendThatTheServiceHoldsLeavesTheQueueOpenAndEachRecordGoesOnceInOrder)
{
    service.Hold("KLS_SendStorageData", true);
    Queue(Operation(L"Open"));
    ASSERT_TRUE(Eventually([&] { return service.WaitingCalls("KLS_SendStorageData") == 1; }));
    Queue(Operation(L"Print"));
    EXPECT_EQ(QueuedCount(), 2u) << "the record under way stays first until the service has it";

    service.Hold("KLS_SendStorageData", false);
    Queue(Operation(L"Close"));
    ASSERT_TRUE(Eventually([&] { return QueuedCount() == 0; }));
    EXPECT_THAT(Sent(), ElementsAre("Open", "Print", "Close"));
}

TEST_F(CommunicationThread, AnUnloadThatStopsWaitingForTheLastDrainLeavesTheRestUnsent)
{
    service.Hold("KLS_SendStorageData", true);
    Queue(Operation(L"Open"));
    Queue(Operation(L"Close"));
    ASSERT_TRUE(Eventually([&] { return service.WaitingCalls("KLS_SendStorageData") == 1; }));
    const UniqueKernelHandle thread = Duplicate(State().thread.Get());
    State().CloseDataStorageThread(0);
    EXPECT_FALSE(State().thread);

    // The thread ends after the call that it was in, and sends nothing more.
    service.Hold("KLS_SendStorageData", false);
    ASSERT_EQ(WaitForSingleObject(thread.Get(), 30'000), WAIT_OBJECT_0);
    EXPECT_THAT(Sent(), ElementsAre("Open"));
    EXPECT_EQ(QueuedCount(), 1u);
}

TEST_F(CommunicationThread, FiveFailuresReconnectOnceAndTheFailedRecordGoesFirst)
{
    service.Fail("KLS_SendStorageData", 5);
    Queue(Operation(L"Open"));
    Queue(Operation(L"Close"));
    ASSERT_TRUE(PumpUntil([&] { return Sent().size() == 2; }));
    EXPECT_THAT(Sent(), ElementsAre("Open", "Close"));
    EXPECT_THAT(service.Calls("KLS_DisConnectLocalService"), SizeIs(1));
    EXPECT_THAT(service.Calls("KLS_ConnectLocalService"), ElementsAre(Call{"1"}, Call{"1"}));
    EXPECT_THAT(TraceLinesWith("Service Socket Error, Reconnect"), SizeIs(1));
    EXPECT_THAT(TraceLines(), Contains("DoReconnectServiceSocketFunc ConnectLocalService Success."));
    EXPECT_EQ(State().sendErrors, 0);
}

TEST_F(CommunicationThread, StoppingSendsWhatIsQueuedAlsoWithoutTheIdsItWaitsFor)
{
    OperationRecord waiting = Operation(L"Open", L"nobody.example");
    waiting.info.userIdNeeded = true;
    waiting.info.cAppID.clear();
    {
        // Queued and stopped in one step, so that the thread sees them together.
        const std::scoped_lock lock(State().queueLock);
        State().operationQueue.push_back(waiting);
        State().operationQueue.push_back(Operation(L"Print"));
        State().operationQueue.push_back(Operation(L"Close"));
        State().stopFlag = true;
    }
    State().CloseDataStorageThread(INFINITE);

    EXPECT_THAT(Sent(), ElementsAre("Open", "Print", "Close"));
    EXPECT_THAT(service.Sent()[0][1], AllOf(HasSubstr(R"("cUserID":"")"), HasSubstr(R"("cAppID":"")")));
    EXPECT_EQ(QueuedCount(), 0u);
    EXPECT_THAT(TraceLines(),
                testing::IsSupersetOf({"PlugCommunication thread Break", "PlugCommunication thread END"}));
    EXPECT_FALSE(State().thread);
}

TEST_F(CommunicationThread, ARecordWaitsForItsIdsUntilTheUserIdWaitIsCleared)
{
    OperationRecord waiting = Operation(L"Open", L"ids.example");
    waiting.info.cAppID.clear();
    waiting.info.userIdNeeded = true;
    Queue(waiting);
    Queue(Operation(L"Close"));

    ASSERT_TRUE(Eventually([] { return TraceLinesWith("NeedUserID.").size() >= 3; }));
    EXPECT_THAT(Sent(), IsEmpty()) << "the records behind it wait too";
    EXPECT_EQ(State().sendErrors, 0);

    // Released from the user-id wait, it still waits for its application id, which the domain then gets.
    ClearUserIdWait(State());
    ASSERT_TRUE(Eventually([] { return !TraceLinesWith("Need CAppID.").empty(); }));
    SetDomainAppId(L"ids.example", L"app-9");
    ASSERT_TRUE(Eventually([&] { return Sent().size() == 2; }));
    EXPECT_THAT(service.Sent()[0],
                ElementsAre("ids.example", AllOf(HasSubstr(R"("cAppID":"app-9")"), HasSubstr(R"("cUserID":"")"))));
}

TEST_F(CommunicationThread, ARecordWithoutJsonIsDroppedAndTheNextOneFollows)
{
    OperationRecord notAnOperation = Operation(L"Open");
    notAnOperation.info.type = -1;
    Queue(notAnOperation);
    Queue(Operation(L"Close"));
    ASSERT_TRUE(Eventually([&] { return !Sent().empty(); }));
    EXPECT_THAT(Sent(), ElementsAre("Close"));
    EXPECT_THAT(TraceLines(), Contains("PlugCommunication thread SendContent Empty."));
}

TEST_F(CommunicationThread, AServiceThatIsGoneForGoodHasTheHostClosed)
{
    service.SetState(ServiceState::Gone);
    Queue(Operation(L"Open"));
    ASSERT_TRUE(PumpUntilQuit());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              L"The Veltra service is not running. The application will be restarted to repair the service.");
    EXPECT_EQ(messages[0].parent, editor.frame.Handle());
    EXPECT_EQ(QueuedCount(), 1u) << "nothing is lost";
    EXPECT_THAT(TraceLinesWith("Send Info Error:: " + std::to_string(ERROR_NOT_CONNECTED) + ", {"), SizeIs(5))
        << "with the library's error code";
    EXPECT_EQ(WaitForSingleObject(State().thread.Get(), 0), WAIT_OBJECT_0) << "and nothing is restarted";

    // A second request for the same failure.
    PostTrackerMessage(WM_TRACKER_RECONNECT);
    PumpUntil([] { return true; });
    EXPECT_EQ(messages.size(), 1u);
}

using CommunicationWithoutLibrary = NoLibraryTest;

TEST_F(CommunicationWithoutLibrary, EverySendFailsAndTheReconnectionClosesTheHost)
{
    Queue(Operation(L"Open"));
    StartCommunicationThread(State());
    ASSERT_EQ(WaitForSingleObject(State().thread.Get(), 30'000), WAIT_OBJECT_0);
    EXPECT_EQ(State().sendErrors, FailedSendsBeforeReconnect);
    EXPECT_THAT(TraceLinesWith("Send Info Error:: "), SizeIs(5));

    ASSERT_TRUE(PumpUntilQuit()) << "the host's main frame was closed";
    EXPECT_THAT(messages, SizeIs(1));
    EXPECT_EQ(QueuedCount(), 1u);
    EXPECT_THAT(TraceLines(), testing::IsSupersetOf({"Service Socket Error, Reconnect", "PlugCommunication thread END",
                                                     "Restart Service Thread", "Restart Service Thread End"}));
}

TEST_F(CommunicationWithoutLibrary, ClosingWithoutAThreadDoesNothingAndTheOpenDocumentsStopWaiting)
{
    State().CloseDataStorageThread(INFINITE);
    EXPECT_FALSE(State().thread);

    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x10), .signInState = 1});
    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x20), .signInState = 1});
    ResetOpenDocFlags();
    for (const TrackedDocRecord& record : theApp.m_openDocs)
        EXPECT_EQ(record.signInState, 0);
}
} // namespace
