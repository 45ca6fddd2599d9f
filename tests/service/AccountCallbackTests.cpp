#include "sandbox/common/SandboxUser.h"
#include "sandbox/localservice/LocalServiceLibrary.h"
#include "service/VTLServerManager.h"
#include "tests/support/ServiceTest.h"

namespace
{
using testing::SizeIs;

class AccountCallbacks : public ServiceTest
{
protected:
    DomainApiRecord Record() const { return records.Find(domain).value_or(DomainApiRecord{}); }

    sandbox::LocalServiceLibrary localService;
};

TEST_F(AccountCallbacks, ASignInStoresTheAccountAndASignOutEmptiesIt)
{
    account.SignIn();
    DomainApiRecord record = Record();
    EXPECT_EQ(record.userid, sandbox::User::Id);
    EXPECT_EQ(record.usertoken, account.token);
    EXPECT_EQ(record.useremail, sandbox::User::Email);
    EXPECT_THAT(library.Calls("SetUserToken"), ElementsAre(Call{account.token}));
    EXPECT_THAT(localService.Control().Calls("KLS_SubscribeUserid"), IsEmpty()) << "the local service is not linked";

    records.Update(domain, [](DomainApiRecord& changed) { changed.untreatedNotify = 3; });
    account.SignOut();
    record = Record();
    EXPECT_EQ(record.userid + record.usertoken + record.useremail, "");
    EXPECT_EQ(record.untreatedNotify, 0);
    EXPECT_THAT(library.Calls("SetUserToken").back(), Contains(""));
}

// The account plug-in may write its server otherwise than the domain's record does; its notices are for that domain.
TEST_F(AccountCallbacks, ANoticeThatWritesTheServerOtherwiseIsForItsDomain)
{
    records.Update(domain, [](DomainApiRecord&) {});
    const std::wstring written = L"HTTP" + domain.substr(4) + L"/";
    account.SignIn();
    account.signInCallback(std::data({LoginServerRec{written.c_str()}}));
    EXPECT_EQ(Record().usertoken, account.token);
    account.signOutCallback(std::data({LoginServerRec{written.c_str()}}));
    EXPECT_EQ(Record().usertoken, "");
    EXPECT_EQ(records.Find(written), std::nullopt) << "no record of its own";
}

// The service refuses the token of the earlier sign-in, so a call with it would fail.
TEST_F(AccountCallbacks, TheNextSignInsTokenReplacesTheStaleOneAlsoAtTheServer)
{
    library.SetOwner("d", sandbox::ServiceControl::Owner::User);
    account.SignIn();
    const std::string stale = Record().usertoken;
    account.SignOut();
    account.SignIn();
    EXPECT_NE(Record().usertoken, stale);
    EXPECT_EQ(Record().usertoken, library.CurrentToken());
    EXPECT_THAT(TraceOf([&] { CVTLServerManager::SetAppDocPermission(domain, L"d"); }),
                Contains(HasSubstr("CVTLServerManager::SetAppDocPermission End: ErrorCode=[0]")));
}

TEST_F(AccountCallbacks, ASignInOfALinkedDomainSubscribesTheUserAndTheWindow)
{
    records.Update(domain, [](DomainApiRecord& record) { record.lsState = LocalServiceState::Linked; });
    account.SignIn();
    EXPECT_THAT(localService.Control().Calls("KLS_SubscribeUserid"), SizeIs(1));
    EXPECT_THAT(localService.Control().Calls("KLS_SubscribeDocSearchNotice"), SizeIs(1));

    account.SignOut();
    EXPECT_THAT(localService.Control().Calls("KLS_UnSubscribeUserid"), SizeIs(1));
}

// The user is signed in to two servers, each with a document open; signing out of one leaves the other's alone.
TEST_F(AccountCallbacks, ASignOutUnsubscribesOnlyTheDocumentsOfItsServer)
{
    localService.Link();
    const std::wstring second = L"http://second.sandbox.example";
    const std::pair<std::wstring, std::string> signedIn[] = {{domain, "token-1"}, {second, "token-2"}};
    for (const std::pair<std::wstring, std::string>& each : signedIn)
    {
        records.Update(each.first, [&each](DomainApiRecord& record) {
            record.lsState = LocalServiceState::Linked;
            record.usertoken = each.second;
            record.userid = "user";
        });
    }
    const auto first = reinterpret_cast<Document>(0x10);
    const auto other = reinterpret_cast<Document>(0x20);
    theApp.SetDocRecord({.doc = first,
                         .tracked = true,
                         .docIdUrl = L"{D1}",
                         .domain = domain,
                         .versionIdUrl = L"{V1}",
                         .updateNotificationMgr = theApp.MakeUpdateNotificationMgr(first)});
    theApp.SetDocRecord({.doc = other,
                         .tracked = true,
                         .docIdUrl = L"{D2}",
                         .domain = second,
                         .versionIdUrl = L"{V2}",
                         .updateNotificationMgr = theApp.MakeUpdateNotificationMgr(other)});

    const LoginServerRec signedOut{second.c_str()};
    account.signOutCallback(&signedOut);
    EXPECT_THAT(localService.Control().Calls("KLS_DelUpdateNotificationDoc"),
                ElementsAre(sandbox::LocalServiceControl::Call{WideToUtf8String(second), "token-2", "{D2}", "{V2}"}));
    EXPECT_EQ(theApp.GetDocRecord(other).updateNotificationMgr, nullptr);
    EXPECT_NE(theApp.GetDocRecord(first).updateNotificationMgr, nullptr) << "the first server's user is still there";
    EXPECT_EQ(records.Find(domain).value_or(DomainApiRecord{}).usertoken, "token-1");
}

TEST_F(AccountCallbacks, NoticesBeforeTheInitialisationEndsChangeNothing)
{
    theApp.LoadStage = PluginStage::Imported;
    account.SignIn();
    theApp.LoadStage = PluginStage::Initialised;
    EXPECT_EQ(Record().userid, "");
    EXPECT_THAT(library.Calls("SetUserToken"), IsEmpty());
}

TEST_F(AccountCallbacks, AServerChangeSetsTheDomainUpOnceAndGivesTheLibrarysTextBack)
{
    account.AnnounceServer(library);
    FinishJobs();
    EXPECT_EQ(Record().initState, InitState::Initialised);
    EXPECT_THAT(library.Calls("GetServiceCollectStrategy"), SizeIs(1));
    ASSERT_TRUE(Eventually([&] { return !Record().cAppID.empty(); }));

    const size_t texts = library.OutstandingTexts();
    account.AnnounceServer(library);
    EXPECT_EQ(library.OutstandingTexts(), texts) << "a domain that is set up keeps its own text";
    FinishJobs();
    EXPECT_THAT(library.Calls("GetServiceCollectStrategy"), SizeIs(1));
}

TEST_F(AccountCallbacks, AServerThatCouldNotBeSetUpFailsItsDomainAndAsksTheServiceNothing)
{
    account.serverChangedCallback(std::data({LoginServerRec{domain.c_str()}}), 0, nullptr);
    FinishJobs();
    EXPECT_EQ(Record().initState, InitState::Failed);
    EXPECT_THAT(library.Calls("GetServiceCollectStrategy"), IsEmpty());
    EXPECT_THAT(library.Calls("LoadcAppID"), IsEmpty());
}

TEST_F(AccountCallbacks, AnApplicationIdIsRequestedOnlyForADomainThatIsSetUp)
{
    const LoginServerRec server{domain.c_str()};
    account.requestAppIdCallback(&server);
    FinishJobs();
    EXPECT_THAT(library.Calls("LoadcAppID"), IsEmpty());

    records.Update(domain, [](DomainApiRecord& record) {
        record.initState = InitState::Initialised;
        record.cAppID = L"already";
    });
    account.requestAppIdCallback(&server);
    FinishJobs();
    EXPECT_THAT(library.Calls("LoadcAppID"), SizeIs(1)) << "asked even though the domain has an id";
}
} // namespace
