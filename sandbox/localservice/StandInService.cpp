#include "sandbox/localservice/StandInService.h"

#include "sandbox/common/Fault.h"
#include "sandbox/common/NotedCall.h"

namespace sandbox
{
namespace
{
// What the status query answers for a service that is not installed; the library's callers take any other value so.
constexpr int NotInstalledStatus = 2;

int StatusOf(LocalServiceControl::State state)
{
    switch (state)
    {
    case LocalServiceControl::State::Running:
        return LocalServiceRunning;
    case LocalServiceControl::State::Stopped:
        return LocalServiceStopped;
    default:
        return NotInstalledStatus;
    }
}
} // namespace

// Under the lock, so that the receiver cannot give the record back before it counts as out.
template <typename Record>
bool StandInService::Post(UINT message, WPARAM wParam, HeapRecord<Record> record,
                          std::optional<LocalServiceBuffer> kind)
{
    const std::scoped_lock lock(m_mutex);
    if (!m_window || !PostMessageW(m_window, message, wParam, reinterpret_cast<LPARAM>(record.get())))
        return false;
    Record* const posted = record.release();
    if (kind)
        m_outstanding.emplace(posted, *kind);
    return true;
}

void StandInService::SetState(State state)
{
    const std::scoped_lock lock(m_mutex);
    m_state = state;
    m_linked = m_linked && state == State::Running;
    m_queriesSinceStart.reset();
}

LocalServiceControl::State StandInService::CurrentState()
{
    const std::scoped_lock lock(m_mutex);
    return m_state;
}

bool StandInService::IsLinked()
{
    const std::scoped_lock lock(m_mutex);
    return m_linked;
}

void StandInService::RunFromStatusQuery(int query)
{
    const std::scoped_lock lock(m_mutex);
    m_runFrom = query;
}

void StandInService::Fail(const std::string& operation, int times)
{
    const std::scoped_lock lock(m_mutex);
    m_book.failures[operation] = times;
}

std::vector<LocalServiceControl::Call> StandInService::Calls(const std::string& operation)
{
    const std::scoped_lock lock(m_mutex);
    return m_book.calls[operation];
}

void StandInService::SetSendListener(SendListener listener)
{
    const std::scoped_lock lock(m_mutex);
    m_listener = std::move(listener);
}

std::vector<LocalServiceControl::Call> StandInService::Sent()
{
    const std::scoped_lock lock(m_mutex);
    return m_sent;
}

void StandInService::SetConnectListener(ConnectListener listener)
{
    const std::scoped_lock lock(m_mutex);
    m_connectListener = std::move(listener);
}

bool StandInService::PostDocUpdateNotice(const DocUpdateNotice& notice, bool expectsReply)
{
    if (expectsReply)
        return Post(WM_DOC_UPDATE_NOTICE, 0, MakeDocUpdateNoticeRecord(notice), LocalServiceBuffer::DocUpdateNotice);
    return Post(WM_DOC_UPDATE_NOTICE_NO_REPLY, 0, MakeDocUpdateNoticeRecord(notice), std::nullopt);
}

bool StandInService::PostUserTokenNotice(const std::wstring& token, const std::wstring& domain)
{
    return Post(WM_USER_TOKEN_NOTICE, static_cast<WPARAM>(TokenNotice::Invalid),
                MakeUserTokenNoticeRecord(token, domain), LocalServiceBuffer::UserTokenNotice);
}

bool StandInService::PostNotifyCount(int count, const std::wstring& domain)
{
    return Post(WM_NOTIFY_COUNT, static_cast<WPARAM>(count), MakeNotifyCountRecord(domain),
                LocalServiceBuffer::NotifyCount);
}

size_t StandInService::OutstandingRecords()
{
    const std::scoped_lock lock(m_mutex);
    return m_outstanding.size();
}

StandInService::~StandInService()
{
    if (m_end)
        m_end->Report(m_outstanding.size());
}

void StandInService::Hold(const std::string& operation, bool held)
{
    m_holds.Hold(operation, held);
}

int StandInService::WaitingCalls(const std::string& operation)
{
    return m_holds.Waiting(operation);
}

void StandInService::ReleaseHolds()
{
    m_holds.ReleaseAll();
}

void StandInService::ReportAtUnload(LibraryEnd* end)
{
    const std::scoped_lock lock(m_mutex);
    m_end = end;
}

int StandInService::ServicePluginStart(int mode, int reserved)
{
    m_holds.WaitWhileHeld("startService");
    const std::scoped_lock lock(m_mutex);
    if (!m_book.Admit("startService", With(mode, reserved)) || m_state == State::Gone)
        return FailureCode;
    m_state = State::Running;
    m_queriesSinceStart.reset();
    return 0;
}

int StandInService::ServicePluginStop()
{
    m_holds.WaitWhileHeld("stopService");
    const std::scoped_lock lock(m_mutex);
    if (!m_book.Admit("stopService", With()))
        return FailureCode;
    StopLocked();
    return 0;
}

int StandInService::QueryStatus()
{
    const std::scoped_lock lock(m_mutex);
    if (!m_book.Admit("KLS_GetLocalServiceStauts", With()))
        return FailureCode;
    if (m_queriesSinceStart && m_runFrom != NeverRuns && ++*m_queriesSinceStart >= m_runFrom)
    {
        m_state = State::Running;
        m_queriesSinceStart.reset();
    }
    return StatusOf(m_state);
}

int StandInService::Start()
{
    const std::scoped_lock lock(m_mutex);
    if (!m_book.Admit("KLS_StartLocalService", With()))
        return FailureCode;
    if (m_state == State::Stopped && !m_queriesSinceStart)
        m_queriesSinceStart = 0;
    return m_state == State::Running || m_state == State::Stopped ? 0 : FailureCode;
}

int StandInService::Stop()
{
    const std::scoped_lock lock(m_mutex);
    if (!m_book.Admit("KLS_StopLocalService", With()))
        return FailureCode;
    StopLocked();
    return 0;
}

int StandInService::Connect(ConnectMode mode)
{
    ConnectListener listener;
    bool linked = false;
    {
        const std::scoped_lock lock(m_mutex);
        linked = m_book.Admit("KLS_ConnectLocalService", With(static_cast<int>(mode))) && m_state == State::Running;
        m_linked = m_linked || linked;
        listener = m_connectListener;
    }
    // Outside the lock, so that the listener may use the control.
    if (listener)
        listener();
    return linked ? 0 : FailureCode;
}

int StandInService::Disconnect()
{
    const std::scoped_lock lock(m_mutex);
    if (!m_book.Admit("KLS_DisConnectLocalService", With()))
        return FailureCode;
    m_linked = false;
    return 0;
}

int StandInService::Send(const char* domain, const char* json)
{
    SendListener listener;
    bool taken = false;
    {
        const std::scoped_lock lock(m_mutex);
        taken = m_book.Admit("KLS_SendStorageData", With(domain, json)) && m_linked;
        if (taken)
            m_sent.push_back(With(domain, json));
        listener = m_listener;
    }
    // Outside the lock, so that the listener may use the control.
    if (listener)
        listener(Noted(domain), Noted(json), taken);
    if (!taken)
    {
        SetLastError(ERROR_NOT_CONNECTED);
        return SendFailed;
    }
    return 0;
}

int StandInService::SubscribeDocSearchNotice(HWND window, const char* token, const char* domain)
{
    const std::scoped_lock lock(m_mutex);
    if (!m_book.Admit("KLS_SubscribeDocSearchNotice", With(window, token, domain)) || !m_linked)
        return FailureCode;
    m_window = window;
    return 0;
}

int StandInService::Reply(const DocUpdateNoticeRecord* notice)
{
    const std::scoped_lock lock(m_mutex);
    const auto entry = m_outstanding.find(notice);
    if (entry == m_outstanding.end() || entry->second != LocalServiceBuffer::DocUpdateNotice)
        Fault("the local service library was sent a reply to a notice that is not out, or that expects none");
    return m_book.Admit("KLS_SendDocUpdateNoticeReply", NotedFields(*notice)) && m_linked ? 0 : FailureCode;
}

int StandInService::ReleaseBuffer(void* record, LocalServiceBuffer kind)
{
    const std::scoped_lock lock(m_mutex);
    m_book.calls["KLS_ReleaseBuffer"].push_back(With(static_cast<int>(kind)));
    if (!record)
        return 0;
    const auto entry = m_outstanding.find(record);
    if (entry == m_outstanding.end() || entry->second != kind)
        Fault("the local service library was given back a record that is not out, or as another kind");
    m_outstanding.erase(entry);
    FreeRecord(record, kind);
    return 0;
}

// As the real service's calls go over the link, each is refused while the service is stopped, gone or unlinked. The
// call is noted all the same, as the plug-in made it.
int StandInService::Serve(const char* operation, Call call)
{
    const std::scoped_lock lock(m_mutex);
    return m_book.Admit(operation, std::move(call)) && m_linked ? 0 : FailureCode;
}

void StandInService::StopLocked()
{
    if (m_state == State::Running)
        m_state = State::Stopped;
    m_linked = false;
    m_queriesSinceStart.reset();
}

} // namespace sandbox
