#pragma once

#include "sandbox/common/HoldBook.h"
#include "sandbox/common/NotedCall.h"
#include "sandbox/localservice/LocalServiceControl.h"
#include "sandbox/localservice/NoticeRecords.h"

#include <map>
#include <mutex>
#include <optional>

namespace sandbox
{
// The local service and the library's link to it, in memory. Every export passes here: it is noted, made to fail as
// a test has arranged, and served under one lock, which also guards the records that are out.
class StandInService final : public LocalServiceControl
{
public:
    void SetState(State state) override;
    State CurrentState() override;
    bool IsLinked() override;
    void RunFromStatusQuery(int query) override;
    void Fail(const std::string& operation, int times) override;
    std::vector<Call> Calls(const std::string& operation) override;
    void Hold(const std::string& operation, bool held) override;
    int WaitingCalls(const std::string& operation) override;
    void ReleaseHolds() override;
    void ReportAtUnload(LibraryEnd* end) override;
    void SetSendListener(SendListener listener) override;
    std::vector<Call> Sent() override;
    void SetConnectListener(ConnectListener listener) override;
    bool PostDocUpdateNotice(const DocUpdateNotice& notice, bool expectsReply) override;
    bool PostUserTokenNotice(const std::wstring& token, const std::wstring& domain) override;
    bool PostNotifyCount(int count, const std::wstring& domain) override;
    size_t OutstandingRecords() override;
    int ServicePluginStart(int mode, int reserved) override;
    int ServicePluginStop() override;

    int QueryStatus();
    int Start();
    int Stop();
    int Connect(ConnectMode mode);
    int Disconnect();
    int Send(const char* domain, const char* json);
    int SubscribeDocSearchNotice(HWND window, const char* token, const char* domain);
    int Reply(const DocUpdateNoticeRecord* notice);
    int ReleaseBuffer(void* record, LocalServiceBuffer kind);

    StandInService() = default;
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;
    ~StandInService();

    // For an export that only answers: 0, or FailureCode when it is made to fail.
    int Serve(const char* operation, Call call);

    // Every export first waits here while a test holds it.
    void WaitWhileHeld(const char* operation) { m_holds.WaitWhileHeld(operation); }

private:
    // Notes the call, and gives false when it is to fail. Under the lock.

    void StopLocked();

    template <typename Record>
    bool Post(UINT message, WPARAM wParam, HeapRecord<Record> record, std::optional<LocalServiceBuffer> kind);

    std::mutex m_mutex;
    State m_state = State::Running;
    bool m_linked = false; // only while running
    int m_runFrom = 1;
    std::optional<int> m_queriesSinceStart; // while a start is under way
    CallBook m_book;
    SendListener m_listener;
    ConnectListener m_connectListener;
    std::vector<Call> m_sent;
    HWND m_window = nullptr;
    std::map<const void*, LocalServiceBuffer> m_outstanding;
    HoldBook m_holds;
    LibraryEnd* m_end = nullptr;
};
} // namespace sandbox
