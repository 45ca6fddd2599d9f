#include "core/PluginInterface.h"
#include "localservice/ServicePluginRecord.h"
#include "localservice/ServiceStart.h"
#include "tests/localservice/LocalServiceTest.h"
#include "tests/support/MockDocEventHandler.h"
#include "tracking/DomainApiRecordMap.h"
#include "win/ScopeGuard.h"

namespace
{
using testing::SizeIs;
using testing::StrEq;

// The handler of another plug-in, which hears of each domain's outcome.
template <typename Base>
class WithHandler : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        theApp.m_pPluginInterface->Register(&handler);
    }

    void ExpectOutcome(const wchar_t* domain, InitResult result)
    {
        EXPECT_CALL(handler, OnInitKvtsdkResult(StrEq(domain), InitKind::LocalService, -1, result));
    }

    testing::StrictMock<MockHandler> handler;
};

class ServiceStart : public WithHandler<StandInTest>
{
protected:
    size_t StatusQueries() const { return service.Calls("KLS_GetLocalServiceStauts").size(); }
};

TEST_F(ServiceStart, ARunningServiceIsLinkedAtOnceAndTheUserAndTheDocumentsAreSubscribed)
{
    DomainApiRecordMap::GetInstance().Update(L"a.example", [](DomainApiRecord& record) {
        record.usertoken = "token-7";
        record.userid = "user-7";
        record.cAppID = L"app-7";
    });
    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x10),
                         .tracked = true,
                         .docIdUrl = L"a.example/cDocID/{D}",
                         .domain = L"a.example",
                         .versionIdUrl = L"a.example/cVersionID/{V}"});
    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x20), .domain = L"a.example"}); // not tracked
    ExpectOutcome(L"a.example", InitResult::Succeeded);
    StartFor(L"a.example");

    EXPECT_EQ(LinkOf(L"a.example"), LocalServiceState::Linked);
    EXPECT_THAT(service.Calls("KLS_ConnectLocalService"), ElementsAre(Call{"1"}));
    EXPECT_THAT(service.Calls("KLS_StartLocalService"), IsEmpty());
    EXPECT_TRUE(State().thread) << "the communication thread runs";
    ASSERT_THAT(service.Calls("KLS_SubscribeUserid"), SizeIs(1));
    EXPECT_THAT(service.Calls("KLS_SubscribeUserid")[0],
                AllOf(Contains("token-7"), Contains("app-7"), Contains("a.example"), Contains("en_us")));
    EXPECT_THAT(service.Calls("KLS_AddUpdateNotificationDoc"),
                ElementsAre(Call{"a.example", "token-7", "a.example/cDocID/{D}", "a.example/cVersionID/{V}"}));
    EXPECT_THAT(service.Calls("KLS_SubscribeDocSearchNotice"), ElementsAre(Call{Window(), "token-7", "a.example"}));
    EXPECT_EQ(theApp.m_openDocs[1].userId, "user-7") << "every open document's user id is refreshed";
    EXPECT_THAT(TraceLines(), Contains("AddUpdateNotificationDoc SUCCESS userid:user-7,docid:a.example/cDocID/{D}"));
    EXPECT_THAT(TraceLinesWith("token-7"), IsEmpty()) << "no token in the log";
}

TEST_F(ServiceStart, AStoppedServiceIsStartedAndPolledUntilItRuns)
{
    service.SetState(ServiceState::Stopped);
    service.RunFromStatusQuery(3);
    ExpectOutcome(L"a.example", InitResult::Succeeded);
    StartFor(L"a.example");
    EXPECT_EQ(StatusQueries(), 1u + 3u);
    EXPECT_THAT(service.Calls("KLS_StartLocalService"), SizeIs(1));
    EXPECT_THAT(service.Calls("KLS_ConnectLocalService"), ElementsAre(Call{"1"}));
    EXPECT_THAT(service.Calls("startService"), IsEmpty());
}

TEST_F(ServiceStart, AServiceThatNeverComesUpIsStartedThroughTheServicePlugin)
{
    service.SetState(ServiceState::Stopped);
    service.RunFromStatusQuery(sandbox::LocalServiceControl::NeverRuns);
    ExpectOutcome(L"a.example", InitResult::Succeeded);
    StartFor(L"a.example");
    EXPECT_EQ(StatusQueries(), 1u + 10u);
    EXPECT_THAT(service.Calls("startService"), ElementsAre(Call{"2", "0"}));
    EXPECT_THAT(service.Calls("KLS_ConnectLocalService"), ElementsAre(Call{"2"}));
    ASSERT_THAT(theApp.m_servicePluginLibs, SizeIs(1)) << "kept, to stop the service at unload";
    EXPECT_THAT(theApp.m_servicePluginLibs[0]->path, EndsWith(L"\\plugins\\ServicePlugin\\VeltraService.dll"));

    editor.plugin.Unload();
    EXPECT_THAT(service.Calls("stopService"), SizeIs(1));
}

TEST_F(ServiceStart, ALinkThatIsNeverMadeFailsButTheThreadRunsAllTheSame)
{
    service.Fail("KLS_ConnectLocalService");
    ExpectOutcome(L"a.example", InitResult::Failed);
    StartFor(L"a.example");
    EXPECT_EQ(LinkOf(L"a.example"), LocalServiceState::Failed);
    EXPECT_THAT(service.Calls("KLS_ConnectLocalService"), SizeIs(7));
    EXPECT_THAT(service.Calls("KLS_SubscribeUserid"), IsEmpty());
    EXPECT_THAT(service.Calls("KLS_SubscribeDocSearchNotice"), IsEmpty());
    EXPECT_TRUE(State().thread);
}

TEST_F(ServiceStart, TwoDomainsShareOneStartAndALaterOneNeedsNoJob)
{
    ExpectOutcome(L"a.example", InitResult::Succeeded);
    ExpectOutcome(L"b.example", InitResult::Succeeded);
    StartRunLocalServiceThread(L"a.example");
    StartFor(L"b.example");
    EXPECT_EQ(LinkOf(L"a.example"), LocalServiceState::Linked);
    EXPECT_EQ(LinkOf(L"b.example"), LocalServiceState::Linked);
    EXPECT_THAT(TraceLines(), Contains("CKC_JobRunLocalService LocalService Success.")) << "the second waited";

    ExpectOutcome(L"c.example", InitResult::Succeeded);
    StartFor(L"c.example");
    EXPECT_EQ(LinkOf(L"c.example"), LocalServiceState::Linked);
    EXPECT_EQ(StatusQueries(), 1u) << "the service was started once";
    EXPECT_THAT(service.Calls("KLS_ConnectLocalService"), SizeIs(1));
    EXPECT_THAT(TraceLines(), Contains("StartRunLocalServiceThread InitLocalService Success."));
    EXPECT_THAT(service.Calls("KLS_SubscribeDocSearchNotice"), SizeIs(3));
}

TEST_F(ServiceStart, QuittingEndsTheReconnectionAttemptsAndTheThreadIsRestarted)
{
    ExpectOutcome(L"a.example", InitResult::Succeeded);
    StartFor(L"a.example");
    service.Fail("KLS_SendStorageData", 5);
    service.Fail("KLS_ConnectLocalService");
    // The host quits during the third attempt of the reconnection, which the user-interface thread is inside.
    int attempts = 0;
    service.SetConnectListener([&] {
        if (++attempts == 3)
            State().quitFlag = true;
    });
    const ScopeGuard stopListening([&] { service.SetConnectListener(nullptr); });
    Queue(Operation(L"Open"));
    ASSERT_TRUE(PumpUntil([] { return !TraceLinesWith("Restart Service Thread End").empty(); }));
    EXPECT_EQ(attempts, 3) << "none after the quit";
    EXPECT_THAT(TraceLines(), Contains("DoReconnectServiceSocketFunc ConnectLocalService Error! Try again"));
    EXPECT_EQ(WaitForSingleObject(State().thread.Get(), 0), WAIT_TIMEOUT) << "a new thread runs";
}

using ServiceStartWithoutLibrary = WithHandler<NoLibraryTest>;

TEST_F(ServiceStartWithoutLibrary, EveryDomainFailsAndNoThreadRuns)
{
    ExpectOutcome(L"a.example", InitResult::Failed);
    ExpectOutcome(L"b.example", InitResult::Failed);
    StartRunLocalServiceThread(L"a.example");
    StartRunLocalServiceThread(L"b.example");
    EXPECT_EQ(DomainApiRecordMap::GetInstance().Find(L"a.example")->lsState, LocalServiceState::Starting);

    ASSERT_TRUE(PumpUntil(
        [] { return DomainApiRecordMap::GetInstance().Find(L"b.example")->lsState != LocalServiceState::Starting; }));
    EXPECT_EQ(DomainApiRecordMap::GetInstance().Find(L"a.example")->lsState, LocalServiceState::Failed);
    EXPECT_EQ(DomainApiRecordMap::GetInstance().Find(L"b.example")->lsState, LocalServiceState::Failed);
    EXPECT_FALSE(State().thread);
    EXPECT_THAT(theApp.m_servicePluginLibs, IsEmpty());
    EXPECT_THAT(TraceLines(), testing::IsSupersetOf({"CheckAppService LoadServiceDLL",
                                                     "CKC_JobRunLocalService LocalService Connected Failed.",
                                                     "CTrackerWnd::OnConnLocalServiceFunc SubscribeUserid failed = "
                                                     "[b.example]"}));
}
} // namespace
