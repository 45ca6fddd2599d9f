#include "base/DateTime.h"
#include "base/Registry.h"
#include "base/Text.h"
#include "bench/LoadedPlugin.h"
#include "bench/Measurements.h"
#include "localservice/DataStorage.h"
#include "localservice/ServiceStart.h"
#include "sdk/LocalService.h"
#include "tracking/CollectFilter.h"
#include "tracking/DomainApiRecordMap.h"
#include "tracking/Operations.h"
#include "win/Module.h"

#include <atomic>
#include <deque>
#include <mutex>

namespace
{
constexpr wchar_t LinkedDomain[] = L"docs.example";
constexpr wchar_t SignedOutDomain[] = L"waiting.example"; // has no user, so its operations wait

// Operations on the editor's thread: batches of each side in turn.
constexpr size_t Waiting = 10'000;
constexpr int EnqueueRounds = 200;
constexpr int OperationsPerBatch = 50;

// Sends: rounds of each side in turn, each long enough for the 10 ms passes to dominate.
constexpr int DrainRounds = 6;
constexpr int RecordsPerRound = 60;
constexpr DWORD BarePassMs = 10;

// An open tracked document as the handlers pass it on.
TrackedDocRecord DocumentRecord(const std::wstring& domain, bool waitsForUser)
{
    TrackedDocRecord record;
    record.tracked = true;
    record.domain = domain;
    record.cAppID = L"app";
    record.docIdUrl = domain + L"/cDocID/0123456789abcdef";
    record.versionIdUrl = domain + L"/cVersionID/fedcba9876543210";
    record.userId = waitsForUser ? "" : "sandbox-user";
    record.signInState = waitsForUser ? 1 : 0;
    record.filePath = L"C:\\users\\sandbox\\Desktop\\Quarterly report.pdf";
    record.fileName = L"Quarterly report.pdf";
    return record;
}

// What a handler does for an operation that the editor reports.
void ReportOperation(const TrackedDocRecord& record)
{
    AddUserOperation(record, {L"ReadOnly", L"TurnPage", GetCurrentUtcTimeText(), R"({"page":"3"})"});
}

void UserAllowsDataCollection(const sandbox::EditorFacts& facts)
{
    const std::wstring& root = facts.registryRoot;
    WriteRegText(HKEY_CURRENT_USER, root.substr(root.find(L'\\') + 1) + L"\\Preferences\\General", L"bCollectData",
                 L"1");
}

void LinkLocalService(LoadedPlugin& plugin)
{
    StartRunLocalServiceThread(LinkedDomain);
    const auto linked = [] {
        return DomainApiRecordMap::GetInstance().Find(LinkedDomain).value_or(DomainApiRecord{}).lsState ==
               LocalServiceState::Linked;
    };
    if (!plugin.PumpUntil(linked))
        sandbox::Fault("the local service was not linked");
}

// Seconds on this thread for a batch of operations, with `waiting` swapped into the queue beforehand; the batch is
// taken out again afterwards, so that each batch meets the same queue.
double TimeBatch(std::deque<OperationRecord>& waiting, const TrackedDocRecord& record)
{
    CDataStorage& state = *g_pDataStorage;
    const size_t before = waiting.size();
    {
        const std::scoped_lock lock(state.queueLock);
        std::swap(state.operationQueue, waiting);
    }
    const double start = Now();
    for (int operation = 0; operation < OperationsPerBatch; ++operation)
        ReportOperation(record);
    const double seconds = Now() - start;

    const std::scoped_lock lock(state.queueLock);
    if (state.operationQueue.size() != before + OperationsPerBatch)
        sandbox::Fault("the operations did not all reach the queue");
    state.operationQueue.resize(before);
    std::swap(state.operationQueue, waiting);
    return seconds;
}

void MeasureEnqueue()
{
    const TrackedDocRecord record = DocumentRecord(SignedOutDomain, true);
    std::deque<OperationRecord> none, full;
    for (size_t i = 0; i < Waiting; ++i)
    {
        ReportOperation(record);
        const std::scoped_lock lock(g_pDataStorage->queueLock);
        full.push_back(std::move(g_pDataStorage->operationQueue.back()));
        g_pDataStorage->operationQueue.pop_back();
    }

    std::vector<double> empty, loaded;
    for (int round = 0; round < EnqueueRounds; ++round)
    {
        empty.push_back(TimeBatch(none, record));
        loaded.push_back(TimeBatch(full, record));
    }
    Progress("enqueue: %.1f us an operation with %u waiting, %.1f us with none",
             Median(loaded) / OperationsPerBatch * 1e6, static_cast<unsigned>(Waiting),
             Median(empty) / OperationsPerBatch * 1e6);
    PrintFigure("enqueue", Median(loaded) / Median(empty));
}

// The moments of the sends that the stand-in took, on whichever thread sent.
class SendClock
{
public:
    explicit SendClock(sandbox::LocalServiceControl& service) : m_service(service)
    {
        service.SetSendListener([this](const std::string&, const std::string&, bool taken) {
            if (!taken)
                return;
            const std::scoped_lock lock(m_mutex);
            m_times.push_back(Now());
        });
    }

    SendClock(const SendClock&) = delete;
    SendClock& operator=(const SendClock&) = delete;
    ~SendClock() { m_service.SetSendListener(nullptr); }

    void Clear()
    {
        const std::scoped_lock lock(m_mutex);
        m_times.clear();
    }

    size_t Count()
    {
        const std::scoped_lock lock(m_mutex);
        return m_times.size();
    }

    // Records a second from the first send to the last.
    double Rate()
    {
        const std::scoped_lock lock(m_mutex);
        return static_cast<double>(m_times.size() - 1) / (m_times.back() - m_times.front());
    }

private:
    sandbox::LocalServiceControl& m_service;
    std::mutex m_mutex;
    std::vector<double> m_times;
};

void MeasureDrain(LoadedPlugin& plugin)
{
    const auto send =
        FindExport<LocalServiceApi::KLS_SendStorageData>(GetModuleHandleW(L"LocalService.dll"), "KLS_SendStorageData");
    if (!send)
        sandbox::Fault("the local service library is not loaded");
    const TrackedDocRecord record = DocumentRecord(LinkedDomain, false);
    const std::string domain = WideToUtf8String(LinkedDomain);

    // The bare loop sends what the plug-in would.
    std::string json;
    {
        ReportOperation(record);
        const std::scoped_lock lock(g_pDataStorage->queueLock);
        json = OperationToJson(g_pDataStorage->operationQueue.back().info);
        g_pDataStorage->operationQueue.pop_back();
    }

    SendClock clock(plugin.localService);
    std::vector<double> ours, bare;
    for (int round = 0; round < DrainRounds; ++round)
    {
        clock.Clear();
        for (int i = 0; i < RecordsPerRound; ++i)
            ReportOperation(record);
        if (!plugin.PumpUntil([&] { return clock.Count() == RecordsPerRound; }))
            sandbox::Fault("the queued operations were not all sent");
        ours.push_back(clock.Rate());

        clock.Clear();
        for (int i = 0; i < RecordsPerRound; ++i)
        {
            send(domain.c_str(), json.c_str());
            Sleep(BarePassMs);
        }
        bare.push_back(clock.Rate());
        Progress("drain round %d: %.1f records a second through the queue, %.1f from the bare loop", round + 1,
                 ours.back(), bare.back());
    }
    PrintFigure("drain", Median(ours) / Median(bare));
}
} // namespace

void MeasureQueue()
{
    LoadedPlugin plugin;
    UserAllowsDataCollection(plugin.editor.facts);
    LinkLocalService(plugin);
    MeasureDrain(plugin);
    MeasureEnqueue();
    // What still waits would be sent at the unload, at the thread's pace.
    const std::scoped_lock lock(g_pDataStorage->queueLock);
    g_pDataStorage->operationQueue.clear();
}
