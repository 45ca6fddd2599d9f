#include "sdk/HostFurniture.h"
#include "sdk/LocalService.h"
#include "tests/localservice/LocalServiceTest.h"
#include "tracking/DomainApiRecordMap.h"
#include "win/CString.h"
#include "win/Thread.h"

namespace
{
std::vector<Document> barDocuments;

class TrackerWnd : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        barDocuments.clear();
        editor.tables.Serve(HostMessageBarAdd, [](Document doc, KR_MessageBarRec) { barDocuments.push_back(doc); });
        editor.tables.Serve(HostMessageBarShow, [](Document, const char*, int) {});
    }

    static void Deliver(UINT message, WPARAM wParam, LPARAM lParam)
    {
        ASSERT_TRUE(PostTrackerMessage(message, wParam, lParam));
        HandleQueued();
    }
};

TEST_F(TrackerWnd, IsAHiddenChildOfTheHostsWindow)
{
    ASSERT_TRUE(TrackerWindow());
    EXPECT_EQ(GetParent(TrackerWindow()), HostAppGetMainWindow());
    EXPECT_FALSE(IsWindowVisible(TrackerWindow()));
}

TEST_F(TrackerWnd, NoticesWithoutARecordAreIgnored)
{
    for (const auto& [message, wParam] : std::vector<std::pair<UINT, WPARAM>>{{WM_DOC_UPDATE_NOTICE, 0},
                                                                              {WM_DOC_UPDATE_NOTICE_NO_REPLY, 0},
                                                                              {WM_USER_TOKEN_NOTICE, 1},
                                                                              {WM_USER_TOKEN_NOTICE, 2},
                                                                              {WM_NOTIFY_COUNT, 4},
                                                                              {WM_TRACKER_LOCAL_SERVICE, 0},
                                                                              {WM_TRACKER_OPEN_MESSAGE, 0}})
        Deliver(message, wParam, 0);
    EXPECT_THAT(TraceLines(), ElementsAre("OnDocUpdateNotification begin", "OnDocUpdateNotification end"));
    EXPECT_EQ(DomainApiRecordMap::GetInstance().TotalUntreatedNotify(), 0);
    EXPECT_THAT(barDocuments, IsEmpty());
}

TEST_F(TrackerWnd, AnOpenMessageReachesOnlyADocumentThatIsStillOpen)
{
    const auto open = reinterpret_cast<Document>(0x110);
    const auto closed = reinterpret_cast<Document>(0x120);
    theApp.SetDocRecord({.doc = open, .tracked = true});

    for (const Document doc : {closed, open})
    {
        auto text = std::make_unique<CString>(L"Read me");
        Deliver(WM_TRACKER_OPEN_MESSAGE, reinterpret_cast<WPARAM>(doc), reinterpret_cast<LPARAM>(text.release()));
    }
    EXPECT_THAT(barDocuments, ElementsAre(open));
}

TEST_F(TrackerWnd, PostsFailOnceItIsClosedAndWhatWasQueuedForItIsNotHandled)
{
    std::atomic<bool> closed = false;
    std::atomic<int> accepted = 0;
    std::atomic<int> acceptedAfterClose = 0;
    std::atomic<int> triedAfterClose = 0;
    const UniqueKernelHandle poster = StartThread([&] {
        while (triedAfterClose < 100)
        {
            const bool afterClose = closed;
            auto text = std::make_unique<CString>(L"late.example");
            if (PostTrackerMessage(WM_TRACKER_LOCAL_SERVICE, reinterpret_cast<WPARAM>(text.get()), 0))
            {
                std::ignore = text.release();
                ++(afterClose ? acceptedAfterClose : accepted);
            }
            triedAfterClose += afterClose ? 1 : 0;
        }
    });
    ASSERT_TRUE(Eventually([&] { return accepted > 0; }));
    theApp.CloseTrackerWnd();
    closed = true;
    WaitForSingleObject(poster.Get(), INFINITE);

    EXPECT_EQ(acceptedAfterClose, 0);
    EXPECT_FALSE(PostTrackerMessage(WM_TRACKER_RECONNECT));
    PumpUntil([] { return true; });
    EXPECT_FALSE(DomainApiRecordMap::GetInstance().Find(L"late.example"));
}
} // namespace
