#include "core/GlobalHandler.h"
#include "localservice/UpdateNoticeSubscription.h"
#include "localservice/UpdateNotices.h"
#include "sdk/HostFurniture.h"
#include "sdk/LocalService.h"
#include "tests/localservice/LocalServiceTest.h"
#include "tests/support/ServiceTest.h"

namespace
{
using testing::SizeIs;
using Call = sandbox::LocalServiceControl::Call;

// The service and the stand-in local service, which posts its notices to the tracker window.
class UpdateNotices : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        account.signedIn = true;
        records.Update(domain, [](DomainApiRecord& record) {
            record.usertoken = "sandbox-token";
            record.userid = "user-1";
        });
        localService.Link();
        SubscribeDocSearchNotice(domain, "sandbox-token", theApp.m_pTrackerWnd->Handle());
        // The documents here are only records: their bars are noted.
        barNames.clear();
        editor.tables.Serve(HostMessageBarAdd, [](Document, KR_MessageBarRec bar) { barNames.emplace_back(bar.name); });
        editor.tables.Serve(HostMessageBarShow, [](Document, const char*, int) {});
    }

    static inline std::vector<std::string> barNames;

    ~UpdateNotices() override { EXPECT_EQ(service.OutstandingRecords(), 0u) << "every record went back"; }

    static int UntreatedOf(const std::wstring& name)
    {
        return DomainApiRecordMap::GetInstance().Find(name).value_or(DomainApiRecord{}).untreatedNotify;
    }

    static bool IndicatorShown() { return CGlobalHandler::GetInstance().m_bHasUnreadNotification; }

    static sandbox::DocUpdateNotice Notice(const std::wstring& docId, const std::wstring& versionId,
                                           const std::wstring& newVersionId = L"")
    {
        sandbox::DocUpdateNotice notice;
        notice.docId = docId;
        notice.versionId = versionId;
        notice.newVersionId = newVersionId;
        return notice;
    }

    size_t Replies() const { return service.Calls("KLS_SendDocUpdateNoticeReply").size(); }

    const sandbox::LocalServiceLibrary localService;
    sandbox::LocalServiceControl& service = localService.Control();
};

TEST_F(UpdateNotices, TheIndicatorShowsWhileAnyDomainHasUntreatedNotifications)
{
    const auto notify = [&](const wchar_t* name, int count) {
        ASSERT_TRUE(service.PostNotifyCount(count, name));
        HandleQueued();
    };
    notify(L"a.example", 3);
    EXPECT_EQ(UntreatedOf(L"a.example"), 3) << "a record is made for a new domain";
    EXPECT_TRUE(IndicatorShown());
    notify(L"b.example", 0);
    EXPECT_TRUE(IndicatorShown()) << "another domain still has some";
    notify(L"a.example", 0);
    EXPECT_FALSE(IndicatorShown());
    notify(L"b.example", 2);
    EXPECT_EQ(UntreatedOf(L"b.example"), 2);
    EXPECT_TRUE(IndicatorShown());
    EXPECT_THAT(service.Calls("KLS_ReleaseBuffer"), SizeIs(4));
}

TEST_F(UpdateNotices, ANewVersionIsAnsweredOnceForAllOpenCopiesAndEachCopyNotesIt)
{
    const std::wstring docId = domain + L"/cDocID/{D}";
    const std::wstring versionId = domain + L"/cVersionID/{V}";
    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x10),
                         .tracked = true,
                         .docIdUrl = docId,
                         .versionIdUrl = versionId,
                         .updateNotificationMgr = theApp.MakeUpdateNotificationMgr(reinterpret_cast<Document>(0x10))});
    theApp.SetDocRecord(
        {.doc = reinterpret_cast<Document>(0x20), .tracked = true, .docIdUrl = docId, .versionIdUrl = versionId});
    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x30),
                         .tracked = true,
                         .docIdUrl = docId,
                         .versionIdUrl = domain + L"/cVersionID/{OLD}"});

    const std::wstring newVersion = domain + L"/cVersionID/{NEW}";
    ASSERT_TRUE(service.PostDocUpdateNotice(Notice(docId, versionId, newVersion), true));
    HandleQueued();
    EXPECT_EQ(Replies(), 1u);
    EXPECT_THAT(barNames, SizeIs(1)) << "the copy with a keeper of bars shows the notice";
    EXPECT_EQ(theApp.m_openDocs[0].lastNotifiedVersionId, newVersion);
    EXPECT_EQ(theApp.m_openDocs[1].lastNotifiedVersionId, L"") << "without a bar there is nothing to note";
    EXPECT_EQ(theApp.m_openDocs[2].lastNotifiedVersionId, L"") << "another version";
    EXPECT_THAT(TraceLinesWith("pNoticeBar is NULL"), SizeIs(1));

    // Of a document that is not open, and without a reply expected: no answer, and the record goes all the same.
    ASSERT_TRUE(service.PostDocUpdateNotice(Notice(domain + L"/cDocID/{X}", versionId), true));
    ASSERT_TRUE(service.PostDocUpdateNotice(Notice(docId, versionId, newVersion), false));
    HandleQueued();
    EXPECT_EQ(Replies(), 1u);
    EXPECT_THAT(TraceLinesWith("OnDocUpdateNotification KLS_ReleaseBuffer"), SizeIs(2));
    ASSERT_THAT(barNames, SizeIs(2)) << "a notice to show is shown again";
    EXPECT_NE(barNames[0], barNames[1]);
}

TEST_F(UpdateNotices, ATokenNoticeSignsOutOnlyForTheDomainsCurrentToken)
{
    ASSERT_TRUE(service.PostUserTokenNotice(L"old-token", domain));
    HandleQueued();
    EXPECT_TRUE(account.signedIn);

    ASSERT_TRUE(service.PostUserTokenNotice(L"sandbox-token", domain));
    HandleQueued();
    EXPECT_FALSE(account.signedIn);
}

// The system drops what is still queued for a window as it goes, and the records with it.
TEST_F(UpdateNotices, NoticesStillQueuedWhenTheTrackerWindowEndsGoBackAndChangeNothing)
{
    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x10),
                         .tracked = true,
                         .docIdUrl = domain + L"/cDocID/{1}",
                         .versionIdUrl = domain + L"/cVersionID/{1}"});
    ASSERT_TRUE(service.PostDocUpdateNotice(Notice(domain + L"/cDocID/{1}", domain + L"/cVersionID/{1}", L"2"), true));
    ASSERT_TRUE(service.PostDocUpdateNotice(Notice(domain + L"/cDocID/{1}", domain + L"/cVersionID/{1}", L"2"), false));
    ASSERT_TRUE(service.PostUserTokenNotice(L"sandbox-token", domain));
    ASSERT_TRUE(service.PostNotifyCount(3, domain));
    auto pageNotice = std::make_unique<PageServerNotice>(domain);
    ASSERT_TRUE(PostTrackerMessage(WM_USER_TOKEN_NOTICE, static_cast<WPARAM>(TokenNotice::ServerError),
                                   reinterpret_cast<LPARAM>(pageNotice.get())));
    std::ignore = pageNotice.release();

    theApp.CloseTrackerWnd();
    PumpUntil([] { return true; });
    EXPECT_EQ(service.OutstandingRecords(), 0u);
    EXPECT_EQ(Replies(), 0u);
    EXPECT_THAT(barNames, IsEmpty());
    EXPECT_TRUE(account.signedIn);
    EXPECT_EQ(UntreatedOf(domain), 0);
}

TEST_F(UpdateNotices, APagesTokenNoticeSignsOutOfTheCurrentServer)
{
    ASSERT_TRUE(PostTrackerMessage(WM_USER_TOKEN_NOTICE, static_cast<WPARAM>(TokenNotice::ServerError), 0));
    HandleQueued();
    EXPECT_FALSE(account.signedIn);
}

TEST_F(UpdateNotices, SubscriptionsNeedATokenAndTheHostsService)
{
    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x10),
                         .tracked = true,
                         .docIdUrl = L"{D}",
                         .domain = domain,
                         .versionIdUrl = L"{V}"});
    theApp.SetDocRecord({.doc = reinterpret_cast<Document>(0x20), .docIdUrl = L"{U}", .domain = domain});
    SubscribeUserid(L"nobody.example");
    EXPECT_THAT(service.Calls("KLS_SubscribeUserid"), IsEmpty()) << "no token, no subscription";
    UnSubscribeUserid(L"nobody.example");
    EXPECT_THAT(service.Calls("KLS_UnSubscribeUserid"), ElementsAre(Call{"1", "", "nobody.example"}));

    DelUpdateNotificationDoc(domain, "sandbox-token");
    EXPECT_THAT(
        service.Calls("KLS_DelUpdateNotificationDoc"),
        ElementsAre(Call{domainText, "sandbox-token", "{D}", "{V}"}, Call{domainText, "sandbox-token", "{U}", ""}))
        << "tracked or not";

    editor.facts.serviceOff = true;
    SubscribeUserid(domain);
    AddUpdateNotificationDoc();
    SubscribeDocSearchNotice(domain, "sandbox-token", theApp.m_pTrackerWnd->Handle());
    EXPECT_THAT(service.Calls("KLS_SubscribeUserid"), IsEmpty());
    EXPECT_THAT(service.Calls("KLS_AddUpdateNotificationDoc"), IsEmpty());
    EXPECT_THAT(service.Calls("KLS_SubscribeDocSearchNotice"), SizeIs(1)) << "only the fixture's";

    editor.facts.serviceOff = false;
    SubscribeUserid(domain);
    EXPECT_THAT(service.Calls("KLS_SubscribeUserid"), SizeIs(1));
}
} // namespace
