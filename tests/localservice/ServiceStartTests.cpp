#include "core/PluginInterface.h"
#include "localservice/ServiceStart.h"
#include "tests/localservice/LocalServiceTest.h"
#include "tests/support/MockDocEventHandler.h"
#include "tracking/DomainApiRecordMap.h"

namespace
{
using testing::StrEq;

class ServiceStart : public LocalServiceTest
{
protected:
    void SetUp() override
    {
        LocalServiceTest::SetUp();
        theApp.m_pPluginInterface->Register(&handler);
    }

    static LocalServiceState StateOf(const std::wstring& domain)
    {
        return DomainApiRecordMap::GetInstance().Find(domain).value_or(DomainApiRecord{}).lsState;
    }

    testing::StrictMock<MockHandler> handler;
};

TEST_F(ServiceStart, WithNeitherTheLibraryNorTheServicePluginEveryDomainFailsAndNothingIsSent)
{
    EXPECT_CALL(handler, OnInitKvtsdkResult(StrEq(L"a.example"), InitKind::LocalService, -1, InitResult::Failed));
    EXPECT_CALL(handler, OnInitKvtsdkResult(StrEq(L"b.example"), InitKind::LocalService, -1, InitResult::Failed));
    StartRunLocalServiceThread(L"a.example");
    StartRunLocalServiceThread(L"b.example");
    EXPECT_EQ(StateOf(L"a.example"), LocalServiceState::Starting);
    EXPECT_EQ(StateOf(L"b.example"), LocalServiceState::Starting);

    ASSERT_TRUE(PumpUntil([] { return StateOf(L"b.example") != LocalServiceState::Starting; }));
    EXPECT_EQ(StateOf(L"a.example"), LocalServiceState::Failed);
    EXPECT_EQ(StateOf(L"b.example"), LocalServiceState::Failed) << "the second waits for the first one's outcome";
    EXPECT_FALSE(State().thread);
    EXPECT_THAT(theApp.m_servicePluginLibs, IsEmpty());
    EXPECT_THAT(TraceLines(), testing::IsSupersetOf({"CheckAppService LoadServiceDLL",
                                                     "CKC_JobRunLocalService LocalService Connected Failed.",
                                                     "CTrackerWnd::OnConnLocalServiceFunc SubscribeUserid failed = "
                                                     "[b.example]"}));
    EXPECT_THAT(TraceLinesWith("CheckAppService Start"), testing::SizeIs(1)) << "the service is started once";
}

TEST_F(ServiceStart, ADomainAskedForOnceALinkIsUpIsLinkedWithoutAJob)
{
    DomainApiRecordMap::GetInstance().Update(
        L"a.example", [](DomainApiRecord& record) { record.lsState = LocalServiceState::Linked; });
    EXPECT_CALL(handler, OnInitKvtsdkResult(StrEq(L"b.example"), InitKind::LocalService, -1, InitResult::Succeeded));
    StartRunLocalServiceThread(L"b.example");
    ASSERT_TRUE(PumpUntil([] { return StateOf(L"b.example") == LocalServiceState::Linked; }));
    EXPECT_THAT(TraceLines(),
                ElementsAre("StartRunLocalServiceThread InitLocalService Success.", HasSubstr("Size = [1]"),
                            "CTrackerWnd::OnConnLocalServiceFunc SubscribeUserid = [b.example]"));
}
} // namespace
