#include "sdk/HostFurniture.h"
#include "tests/support/MockDocEventHandler.h"
#include "tests/support/ServiceTest.h"

namespace
{
using testing::_;
using testing::DoAll;
using testing::NiceMock;
using testing::Return;
using testing::SetArgPointee;
using testing::SizeIs;
using testing::StrEq;

class ServiceInit : public ServiceTest
{
protected:
    int InitApi(const std::wstring& text) { return VeltraInitApiForCurrentDomain(PublishedTable(), text.c_str()); }

    std::vector<std::wstring> MessageTexts() const
    {
        std::vector<std::wstring> texts;
        for (const ShownMessage& message : messages)
            texts.push_back(message.text);
        return texts;
    }

    NiceMock<MockHandler> handler;
};

TEST_F(ServiceInit, TheFirstRequestSetsTheDomainUpAndALaterOneAnswersAtOnce)
{
    VeltraRegisterDocEventHandler(PublishedTable(), &handler);
    EXPECT_CALL(handler, OnInitKvtsdkResult(StrEq(domain), InitKind::ServiceLibrary, -1, InitResult::Succeeded));

    EXPECT_EQ(InitApi(domain), 1);
    EXPECT_EQ(records.Find(domain)->initState, InitState::Initialised);
    FinishJobs();
    EXPECT_THAT(library.Calls("GetServiceCollectStrategy"), SizeIs(1));
    EXPECT_NE(records.Find(domain)->lsState, LocalServiceState::NotAsked);

    const size_t lookUps = library.Calls("FindVTLServerByDomain").size();
    EXPECT_EQ(InitApi(domain), 1);
    EXPECT_EQ(library.Calls("FindVTLServerByDomain").size(), lookUps);
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(ServiceInit, AnEmptyTextLooksTheRecordEndPointUpByItsHost)
{
    EXPECT_EQ(InitApi(L""), 1);
    EXPECT_THAT(library.Calls("FindVTLServerByHost"), Not(IsEmpty()));
    EXPECT_EQ(records.Find(domain)->initState, InitState::Initialised);
}

TEST_F(ServiceInit, AnUnknownServerIsRefusedWithAMessageAndStillAsksForTheLocalService)
{
    // The look-up shows its progress.
    editor.tables.Serve(HostProgressCreate, [](HWND, int) { return Progress{}; });
    editor.tables.Serve(HostProgressSetRange, [](Progress, int, int) {});
    editor.tables.Serve(HostProgressSetText, [](Progress, WideString) {});
    editor.tables.Serve(HostProgressSetPos, [](Progress, int) {});
    editor.tables.Serve(HostProgressPump, [](Progress) {});
    editor.tables.Serve(HostProgressDestroy, [](Progress) {});
    library.Fail("InitServer");
    VeltraRegisterDocEventHandler(PublishedTable(), &handler);
    EXPECT_CALL(handler, OnInitKvtsdkResult(StrEq(L""), InitKind::ServiceLibrary, -1, InitResult::Failed));

    const std::wstring unknown = L"https://unknown.example";
    EXPECT_EQ(InitApi(unknown), 0);
    EXPECT_THAT(MessageTexts(), ElementsAre(L"Failed to initiate Veltra server. Please restart your application and "
                                            L"try again."));
    EXPECT_EQ(records.Find(unknown).value_or(DomainApiRecord{}).initState, InitState::NotInitialised);
    EXPECT_EQ(records.Find(L"").value_or(DomainApiRecord{}).lsState, LocalServiceState::Starting);
}

TEST_F(ServiceInit, AFailedSetUpIsAnsweredWithItsMessageUntilTheServerChanges)
{
    records.Update(domain, [](DomainApiRecord& record) { record.initState = InitState::Failed; });
    EXPECT_EQ(InitApi(domain), 0);
    EXPECT_THAT(MessageTexts(), ElementsAre(L"Failed to initiate Veltra server. Please restart your application and "
                                            L"try again."));
    EXPECT_THAT(library.Calls("FindVTLServerByDomain"), IsEmpty());
}

TEST_F(ServiceInit, RequestsGoToTheFirstHandlerThatTakesThem)
{
    int request = 0;
    EXPECT_EQ(VeltraDispatchPluginRequest(PublishedTable(), &request), -1) << "no handler";

    NiceMock<MockHandler> declining, accepting;
    VeltraRegisterDocEventHandler(PublishedTable(), &declining);
    VeltraRegisterDocEventHandler(PublishedTable(), &accepting);
    EXPECT_CALL(declining, HandleRequest(&request, _)).WillRepeatedly(DoAll(SetArgPointee<1>(9), Return(0)));
    EXPECT_EQ(VeltraDispatchPluginRequest(PublishedTable(), &request), -1) << "the declining handler's answer";
    EXPECT_CALL(accepting, HandleRequest(&request, _)).WillOnce(DoAll(SetArgPointee<1>(5), Return(1)));
    EXPECT_EQ(VeltraDispatchPluginRequest(PublishedTable(), &request), 5);
}

TEST_F(ServiceInit, AMissingBrowserPluginIsReportedOnlyWhenAsked)
{
    EXPECT_EQ(VeltraIsBrowserPluginReady(PublishedTable(), FALSE), 0);
    EXPECT_THAT(messages, IsEmpty());
    EXPECT_EQ(VeltraIsBrowserPluginReady(PublishedTable(), TRUE), 0);
    EXPECT_THAT(MessageTexts(), ElementsAre(HasSubstr(L"The Browser plugin")));
}

using ServiceInitWithoutAccount = PluginTest;

TEST_F(ServiceInitWithoutAccount, NeedsTheAccountPlugin)
{
    Load();
    EXPECT_EQ(VeltraInitApiForCurrentDomain(PublishedTable(), L"https://example.test"), 0);
    ASSERT_THAT(messages, SizeIs(1));
    EXPECT_THAT(messages[0].text, HasSubstr(L"\"Kelvane Account Management\" plugin is required"));
}
} // namespace
