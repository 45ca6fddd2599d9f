// The stand-in local service, called through its exports as the plug-in calls them.
#include "sandbox/common/NotedCall.h"
#include "sandbox/localservice/LocalServiceLibrary.h"
#include "sdk/LocalService.h"
#include "win/Window.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
using State = sandbox::LocalServiceControl::State;
using Call = sandbox::LocalServiceControl::Call;
constexpr int FailureCode = sandbox::LocalServiceControl::FailureCode;

// The library's exports, resolved by name as the plug-in resolves them.
struct Exports
{
    const HMODULE module = GetModuleHandleW(L"LocalService.dll");

#define LOCAL_SERVICE_EXPORT(Name) LocalServiceApi::Name* const Name = FindExport<LocalServiceApi::Name>(module, #Name)
    LOCAL_SERVICE_EXPORT(KLS_GetLocalServiceStauts);
    LOCAL_SERVICE_EXPORT(KLS_StartLocalService);
    LOCAL_SERVICE_EXPORT(KLS_ConnectLocalService);
    LOCAL_SERVICE_EXPORT(KLS_DisConnectLocalService);
    LOCAL_SERVICE_EXPORT(KLS_SendStorageData);
    LOCAL_SERVICE_EXPORT(KLS_SubscribeDocSearchNotice);
    LOCAL_SERVICE_EXPORT(KLS_SendDocUpdateNoticeReply);
    LOCAL_SERVICE_EXPORT(KLS_ReleaseBuffer);
    LOCAL_SERVICE_EXPORT(KLS_ModifyDocVersion);
    LOCAL_SERVICE_EXPORT(KLS_UpLoadVTL);
    LOCAL_SERVICE_EXPORT(KLS_UnSubscribeUserid);
    LOCAL_SERVICE_EXPORT(KLS_AddUpdateNotificationDoc);
    LOCAL_SERVICE_EXPORT(KLS_DelUpdateNotificationDoc);
    LOCAL_SERVICE_EXPORT(KLS_vTLActiveReply);
#undef LOCAL_SERVICE_EXPORT
};

class LocalService : public testing::Test
{
protected:
    std::vector<int> Statuses(int count) const
    {
        std::vector<int> statuses;
        while (count-- > 0)
            statuses.push_back(library.KLS_GetLocalServiceStauts());
        return statuses;
    }

    sandbox::LocalServiceLibrary loaded;
    sandbox::LocalServiceControl& service = loaded.Control();
    const Exports library{};
};

TEST_F(LocalService, LinksOnlyToARunningService)
{
    EXPECT_FALSE(service.IsLinked());
    EXPECT_EQ(library.KLS_GetLocalServiceStauts(), LocalServiceRunning);
    EXPECT_EQ(library.KLS_ConnectLocalService(ConnectMode::Installed), 0);
    EXPECT_TRUE(service.IsLinked());

    service.SetState(State::Stopped);
    EXPECT_FALSE(service.IsLinked()) << "the service went away under the link";
    EXPECT_EQ(library.KLS_GetLocalServiceStauts(), LocalServiceStopped);
    EXPECT_EQ(library.KLS_ConnectLocalService(ConnectMode::Installed), FailureCode);

    EXPECT_EQ(library.KLS_StartLocalService(), 0);
    EXPECT_EQ(library.KLS_GetLocalServiceStauts(), LocalServiceRunning);
    EXPECT_EQ(library.KLS_ConnectLocalService(ConnectMode::Installed), 0);
    EXPECT_EQ(library.KLS_DisConnectLocalService(), 0);
    EXPECT_FALSE(service.IsLinked());

    for (const State absent : {State::NotInstalled, State::Gone})
    {
        service.SetState(absent);
        EXPECT_EQ(library.KLS_StartLocalService(), FailureCode);
        EXPECT_THAT(Statuses(2), ElementsAre(2, 2));
        EXPECT_EQ(library.KLS_ConnectLocalService(ConnectMode::LaunchedByPlugin), FailureCode);
    }
}

TEST_F(LocalService, AStartedServiceRunsFromTheArrangedStatusQuery)
{
    service.SetState(State::Stopped);
    EXPECT_THAT(Statuses(2), ElementsAre(1, 1)) << "nobody started it";

    service.RunFromStatusQuery(3);
    library.KLS_StartLocalService();
    library.KLS_StartLocalService(); // a second start does not count the queries again
    EXPECT_THAT(Statuses(4), ElementsAre(1, 1, 0, 0));

    service.SetState(State::Stopped);
    service.RunFromStatusQuery(sandbox::LocalServiceControl::NeverRuns);
    library.KLS_StartLocalService();
    EXPECT_THAT(Statuses(10), testing::Each(1));
    EXPECT_EQ(service.CurrentState(), State::Stopped);
}

TEST_F(LocalService, ConnectsFailAsOftenAsArranged)
{
    service.Fail("KLS_ConnectLocalService", 2);
    EXPECT_EQ(library.KLS_ConnectLocalService(ConnectMode::Installed), FailureCode);
    EXPECT_EQ(library.KLS_ConnectLocalService(ConnectMode::Installed), FailureCode);
    EXPECT_FALSE(service.IsLinked());
    EXPECT_EQ(library.KLS_ConnectLocalService(ConnectMode::LaunchedByPlugin), 0);
    EXPECT_THAT(service.Calls("KLS_ConnectLocalService"), ElementsAre(Call{"1"}, Call{"1"}, Call{"2"}));

    service.Fail("KLS_ModifyDocVersion", 1);
    EXPECT_EQ(library.KLS_ModifyDocVersion("d", "t", "{}"), FailureCode);
    EXPECT_EQ(library.KLS_ModifyDocVersion("d", nullptr, "{}"), 0);
    EXPECT_THAT(service.Calls("KLS_ModifyDocVersion"), ElementsAre(Call{"d", "t", "{}"}, Call{"d", "(null)", "{}"}));
}

TEST_F(LocalService, TakesSendsOnlyWhileLinkedAndTellsTheListener)
{
    std::vector<Call> heard;
    std::vector<std::string> refused;
    service.SetSendListener([&](const std::string& domain, const std::string& json, bool taken) {
        if (taken)
            heard.push_back({domain, json});
        else
            refused.push_back(json);
    });
    const auto send = [&](const char* json) {
        SetLastError(0);
        const int result = library.KLS_SendStorageData("http://127.0.0.1", json);
        return std::pair(result, GetLastError() != 0);
    };

    EXPECT_EQ(send("{\"n\":1}\n"), std::pair(-2, true)) << "not linked";
    library.KLS_ConnectLocalService(ConnectMode::Installed);
    EXPECT_EQ(send("{\"n\":2}\n"), std::pair(0, false));
    service.Fail("KLS_SendStorageData");
    EXPECT_EQ(send("{\"n\":3}\n"), std::pair(-2, true));
    service.Fail("KLS_SendStorageData", 0);
    EXPECT_EQ(send("{\"n\":4}\n"), std::pair(0, false));

    const std::vector<Call> taken{{"http://127.0.0.1", "{\"n\":2}\n"}, {"http://127.0.0.1", "{\"n\":4}\n"}};
    EXPECT_EQ(heard, taken);
    EXPECT_EQ(refused, (std::vector<std::string>{"{\"n\":1}\n", "{\"n\":3}\n"}));
    EXPECT_EQ(service.Sent(), taken);
    EXPECT_EQ(service.Calls("KLS_SendStorageData").size(), 4u);
}

// What goes over the link fails unless it is up, and is noted all the same.
TEST_F(LocalService, RefusesTheServicesCallsUnlessLinked)
{
    const auto results = [&] {
        return std::vector<int>{library.KLS_ModifyDocVersion("d", "t", "{}"),
                                library.KLS_UpLoadVTL("d", "{}"),
                                library.KLS_UnSubscribeUserid(1, "t", "d"),
                                library.KLS_AddUpdateNotificationDoc("d", "t", "doc", "version"),
                                library.KLS_DelUpdateNotificationDoc("d", "t", "doc", "version"),
                                library.KLS_vTLActiveReply("PublishVersion"),
                                library.KLS_SubscribeDocSearchNotice(HWND_MESSAGE, "t", "d")};
    };
    const std::vector<int> refused(7, FailureCode);
    EXPECT_EQ(results(), refused) << "running, but not linked";
    library.KLS_ConnectLocalService(ConnectMode::Installed);
    EXPECT_EQ(results(), std::vector<int>(7, 0));
    library.KLS_DisConnectLocalService();
    EXPECT_EQ(results(), refused) << "unlinked";
    for (const State down : {State::Stopped, State::NotInstalled, State::Gone})
    {
        service.SetState(State::Running);
        library.KLS_ConnectLocalService(ConnectMode::Installed);
        service.SetState(down);
        EXPECT_EQ(results(), refused) << "the link went with the service";
    }
    EXPECT_EQ(service.Calls("KLS_ModifyDocVersion").size(), 6u);
}

// Takes the notices as the plug-in's tracker window does: it replies to those that expect it, and gives back or
// deletes every record.
class NoticeWindow : public Window
{
public:
    explicit NoticeWindow(const Exports& library) : m_library(library)
    {
        Create({.className = L"NoticeWindow", .parent = HWND_MESSAGE});
    }

    std::vector<Call> notices;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message)
        {
        case WM_DOC_UPDATE_NOTICE:
            Note("reply", wParam, *reinterpret_cast<DocUpdateNoticeRecord*>(lParam));
            m_library.KLS_SendDocUpdateNoticeReply(reinterpret_cast<DocUpdateNoticeRecord*>(lParam));
            m_library.KLS_ReleaseBuffer(reinterpret_cast<void*>(lParam), LocalServiceBuffer::DocUpdateNotice);
            return 0;
        case WM_DOC_UPDATE_NOTICE_NO_REPLY: {
            auto* const record = reinterpret_cast<DocUpdateNoticeRecord*>(lParam);
            Note("no reply", wParam, *record);
            for (wchar_t* text : {record->reserved0, record->message, record->link, record->noticeText,
                                  record->reserved4, record->docId, record->versionId, record->newVersionId})
                HeapFree(GetProcessHeap(), 0, text);
            HeapFree(GetProcessHeap(), 0, record);
            return 0;
        }
        case WM_USER_TOKEN_NOTICE: {
            const auto* const record = reinterpret_cast<UserTokenNoticeRecord*>(lParam);
            notices.push_back({"token", std::to_string(wParam), Text(record->token), Text(record->domain)});
            m_library.KLS_ReleaseBuffer(reinterpret_cast<void*>(lParam), LocalServiceBuffer::UserTokenNotice);
            return 0;
        }
        case WM_NOTIFY_COUNT:
            notices.push_back(
                {"count", std::to_string(wParam), Text(reinterpret_cast<NotifyCountRecord*>(lParam)->domain)});
            m_library.KLS_ReleaseBuffer(reinterpret_cast<void*>(lParam), LocalServiceBuffer::NotifyCount);
            return 0;
        default:
            return Window::OnMessage(message, wParam, lParam);
        }
    }

private:
    static std::string Text(const wchar_t* text) { return sandbox::Noted(text); }

    void Note(const char* kind, WPARAM wParam, const DocUpdateNoticeRecord& record)
    {
        notices.push_back({kind, std::to_string(wParam), Text(record.reserved0), Text(record.message),
                           Text(record.link), Text(record.noticeText), Text(record.reserved4), Text(record.docId),
                           Text(record.versionId), Text(record.newVersionId), std::to_string(record.linkType)});
    }

    const Exports& m_library;
};

void PumpMessages()
{
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageW(&message);
}

TEST_F(LocalService, PostsNoticesToTheSubscribedWindowAndCountsTheRecordsThatAreOut)
{
    const sandbox::DocUpdateNotice notice{L"Newer",          L"http://x/v2",    L"", L"d/cDocID/1",
                                          L"d/cVersionID/1", L"d/cVersionID/2", 1};
    EXPECT_FALSE(service.PostNotifyCount(1, L"d")) << "nobody subscribed";

    NoticeWindow window(library);
    library.KLS_ConnectLocalService(ConnectMode::Installed);
    EXPECT_EQ(library.KLS_SubscribeDocSearchNotice(window.Handle(), "token", "d"), 0);
    EXPECT_TRUE(service.PostDocUpdateNotice(notice, true));
    EXPECT_TRUE(service.PostDocUpdateNotice(notice, false));
    EXPECT_TRUE(service.PostUserTokenNotice(L"old-token", L"d"));
    EXPECT_TRUE(service.PostNotifyCount(4, L"d"));
    EXPECT_EQ(service.OutstandingRecords(), 3u) << "the notice without reply is the receiver's";

    PumpMessages();
    const Call fields{"", "Newer", "http://x/v2", "", "", "d/cDocID/1", "d/cVersionID/1", "d/cVersionID/2", "1"};
    Call reply{"reply", "0"}, noReply{"no reply", "0"};
    reply.insert(reply.end(), fields.begin(), fields.end());
    noReply.insert(noReply.end(), fields.begin(), fields.end());
    EXPECT_THAT(window.notices,
                ElementsAre(reply, noReply, Call{"token", "1", "old-token", "d"}, Call{"count", "4", "d"}));
    EXPECT_THAT(service.Calls("KLS_SendDocUpdateNoticeReply"), ElementsAre(fields));
    EXPECT_THAT(service.Calls("KLS_ReleaseBuffer"), ElementsAre(Call{"3"}, Call{"5"}, Call{"6"}));
    EXPECT_EQ(service.OutstandingRecords(), 0u);

    window.Destroy();
    EXPECT_FALSE(service.PostUserTokenNotice(L"t", L"d")) << "the window is gone";
    EXPECT_EQ(service.OutstandingRecords(), 0u);
}

TEST_F(LocalService, ARecordThatIsNotOutCannotComeBack)
{
    NoticeWindow window(library);
    library.KLS_ConnectLocalService(ConnectMode::Installed);
    library.KLS_SubscribeDocSearchNotice(window.Handle(), "token", "d");
    ASSERT_TRUE(service.PostNotifyCount(1, L"d"));
    MSG posted;
    ASSERT_TRUE(PeekMessageW(&posted, window.Handle(), WM_NOTIFY_COUNT, WM_NOTIFY_COUNT, PM_REMOVE));
    auto* const record = reinterpret_cast<void*>(posted.lParam);

    EXPECT_DEATH(library.KLS_ReleaseBuffer(record, LocalServiceBuffer::UserTokenNotice), "as another kind");
    library.KLS_ReleaseBuffer(record, LocalServiceBuffer::NotifyCount);
    EXPECT_DEATH(library.KLS_ReleaseBuffer(record, LocalServiceBuffer::NotifyCount), "not out");
}
} // namespace
