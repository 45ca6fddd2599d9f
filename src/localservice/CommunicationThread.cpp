#include "localservice/CommunicationThread.h"

#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "localservice/LocalServiceImport.h"
#include "localservice/TrackerWnd.h"
#include "tracking/DomainAccess.h"
#include "win/Thread.h"

#include <mutex>
#include <optional>
#include <string_view>

namespace
{
// The thread polls, so that the user-interface thread never waits on a kernel object to queue an operation.
constexpr DWORD PassIntervalMs = 10;

enum class Pass
{
    Next,
    End,
};

// The library's answer when it could not send.
constexpr int NotSent = -2;

// The JSON as one line of the log.
std::string_view LogText(const std::string& json)
{
    return std::string_view(json).substr(0, json.find_last_not_of('\n') + 1);
}

// The head record waits while an id that the service needs is still missing, unless the thread is asked to end.
bool WaitsForIds(OperationInfo& info, bool stopping)
{
    if (stopping)
        return false;
    if (info.userIdNeeded && info.cUserID.empty())
    {
        info.cUserID = GetDomainUserId(info.domain);
        TraceLogW(L"PlugCommunication thread NeedUserID.");
        return true;
    }
    if (info.cAppID.empty())
    {
        info.cAppID = GetDomainAppId(info.domain);
        TraceLogW(L"PlugCommunication thread Need CAppID.");
        return true;
    }
    return false;
}

// The head record as it goes to the library. The send works on this copy, with the queue open to producers, because
// the library may take its time and the user-interface thread must not wait for it to queue a record.
struct Outgoing
{
    std::string domain;
    std::string json;
};

// Looks at the head of the queue, under the queue lock, and gives it out when it is ready. It stays first until the
// library has taken it: only this thread removes records, so it is still first when the answer comes.
Pass TakeHead(CDataStorage& state, std::optional<Outgoing>& outgoing)
{
    std::deque<OperationRecord>& queue = state.operationQueue;
    if (state.abandoned)
    {
        TraceLogW(L"PlugCommunication thread Abandoned, %d left", static_cast<int>(queue.size()));
        return Pass::End;
    }
    if (queue.empty())
    {
        if (!state.stopFlag)
            return Pass::Next;
        TraceLogW(L"PlugCommunication thread Break");
        return Pass::End;
    }

    OperationInfo& info = queue.front().info;
    if (WaitsForIds(info, state.stopFlag))
        return Pass::Next;

    std::string json = OperationToJson(info);
    if (json.empty())
    {
        TraceLogW(L"PlugCommunication thread SendContent Empty.");
        queue.pop_front();
        return Pass::Next;
    }
    outgoing = Outgoing{WideToUtf8String(info.domain), std::move(json)};
    return Pass::Next;
}

// The library's answer, under the queue lock again: a record that went leaves the queue, one that did not stays first
// and is tried again in the next pass.
Pass SettleHead(CDataStorage& state, const Outgoing& sent, int result, DWORD error)
{
    if (result != NotSent)
    {
        state.sendErrors = 0;
        TraceLogA("Send Info Success::%s", LogText(sent.json));
        state.operationQueue.pop_front();
        return Pass::Next;
    }

    TraceLogW(L"Send Info Error:: %d, %s", static_cast<int>(error), LogText(sent.json));
    if (++state.sendErrors < FailedSendsBeforeReconnect)
        return Pass::Next;
    TraceLogW(L"Service Socket Error, Reconnect");
    return Pass::End;
}

void PlugCommunicationThreadProc(CDataStorage& state)
{
    TraceLogW(L"PlugCommunication thread START");
    bool gaveUp = false;
    // The pass that ends the thread gives up its claim on the queue in the same locked step, so that a thread started
    // after it always drains.
    const auto endUnlessNext = [&](Pass pass) {
        if (pass == Pass::End)
        {
            state.draining = false;
            gaveUp = state.sendErrors >= FailedSendsBeforeReconnect;
        }
        return pass;
    };
    for (Pass pass = Pass::Next; pass == Pass::Next;)
    {
        Sleep(PassIntervalMs);
        std::optional<Outgoing> outgoing;
        {
            const std::scoped_lock lock(state.queueLock);
            pass = endUnlessNext(TakeHead(state, outgoing));
        }
        if (!outgoing)
            continue;
        const int result = CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_SendStorageData,
                                      outgoing->domain.c_str(), outgoing->json.c_str());
        const DWORD error = GetLastError();
        const std::scoped_lock lock(state.queueLock);
        pass = endUnlessNext(SettleHead(state, *outgoing, result, error));
    }
    TraceLogW(L"PlugCommunication thread END");
    if (gaveUp)
        PostTrackerMessage(WM_TRACKER_RECONNECT);
}
} // namespace

void StartCommunicationThreadLocked(CDataStorage& state)
{
    // Exactly one thread drains the queue: one that still does goes on, and none starts after the last drain.
    if (state.draining || state.closed)
        return;
    state.stopFlag = false;
    UniqueKernelHandle thread = StartThread([&state] { PlugCommunicationThreadProc(state); });
    if (!thread)
        return;
    state.draining = true;
    state.thread = std::move(thread);
}

void StartCommunicationThread(CDataStorage& state)
{
    // The thread waits for the lock before its first pass, so it cannot end before it was recorded.
    const std::scoped_lock lock(state.queueLock);
    StartCommunicationThreadLocked(state);
}

void ClearUserIdWait(CDataStorage& state)
{
    const std::scoped_lock lock(state.queueLock);
    for (OperationRecord& record : state.operationQueue)
        record.info.userIdNeeded = false;
}

void ResetOpenDocFlags()
{
    for (TrackedDocRecord& record : theApp.m_openDocs)
        record.signInState = 0;
}
