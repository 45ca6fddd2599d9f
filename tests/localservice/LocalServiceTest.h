// The loaded plug-in as the local service's threads and notices meet it.
#pragma once

#include "base/Files.h"
#include "base/HostStrings.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "localservice/ServiceStart.h"
#include "localservice/TrackerWnd.h"
#include "sandbox/common/NotedCall.h"
#include "sandbox/localservice/LocalServiceLibrary.h"
#include "sdk/HostFurniture.h"
#include "tests/support/PluginTest.h"
#include "tracking/DomainApiRecordMap.h"

#include <mutex>
#include <string>

// The host's progress dialog, which notes the texts and positions that it is given in place of showing them.
struct ProgressDialog
{
    static void Serve(sandbox::HostTables& tables)
    {
        positions.clear();
        texts.clear();
        tables.Serve(HostProgressSetText, [](Progress, WideString text) { texts.push_back(TextOf(text)); });
        tables.Serve(HostProgressSetPos, [](Progress, int position) { positions.push_back(position); });
    }

    static inline std::vector<int> positions;
    static inline std::vector<std::wstring> texts;
};

// The lines of the trace log that hold the text, in order.
inline std::vector<std::string> TraceLinesWith(const std::string& part)
{
    std::vector<std::string> found;
    for (const std::string& line : TraceLines())
    {
        if (line.find(part) != line.npos)
            found.push_back(line);
    }
    return found;
}

// Handles what is queued for this thread up to now, what it posts meanwhile included.
inline void HandleQueued()
{
    ASSERT_TRUE(PostTrackerMessage(WM_NULL, 0, 1));
    MSG next;
    while (GetMessageW(&next, nullptr, 0, 0) > 0)
    {
        sandbox::TheEditor().Dispatch(next);
        if (next.message == WM_NULL && next.lParam == 1)
            break;
    }
}

class LocalServiceTest : public PluginTest
{
protected:
    void SetUp() override
    {
        Load();
        SwitchLogsOn();
    }

    static CDataStorage& State() { return *g_pDataStorage; }

    static OperationRecord Operation(const std::wstring& name, const std::wstring& domain = L"docs.example")
    {
        OperationRecord record;
        record.info.type = UserOperationType;
        record.info.domain = domain;
        record.info.cAppID = L"app-1";
        record.info.operatorType = L"ReadOnly";
        record.info.operatorName = name;
        return record;
    }

    static void Queue(OperationRecord record)
    {
        const std::scoped_lock lock(State().queueLock);
        State().operationQueue.push_back(std::move(record));
    }

    static size_t QueuedCount()
    {
        const std::scoped_lock lock(State().queueLock);
        return State().operationQueue.size();
    }

    // Handles this thread's messages until the host's own loop is asked to end.
    static bool PumpUntilQuit()
    {
        bool quit = false;
        return Eventually([&] {
            for (MSG message; !quit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            {
                quit = message.message == WM_QUIT;
                sandbox::TheEditor().Dispatch(message);
            }
            return quit;
        });
    }

    HWND TrackerWindow() const { return theApp.m_pTrackerWnd ? theApp.m_pTrackerWnd->Handle() : nullptr; }
};

// With the stand-in local service, which runs and is not linked at first. A record that it posted and that did not
// come back fails the test.
class StandInTest : public LocalServiceTest
{
protected:
    using Call = sandbox::LocalServiceControl::Call;
    using ServiceState = sandbox::LocalServiceControl::State;

    ~StandInTest() override { EXPECT_EQ(service.OutstandingRecords(), 0u); }

    static LocalServiceState LinkOf(const std::wstring& domain)
    {
        return DomainApiRecordMap::GetInstance().Find(domain).value_or(DomainApiRecord{}).lsState;
    }

    // Asks for the service, and returns once the tracker window has the outcome.
    static void StartFor(const std::wstring& domain)
    {
        StartRunLocalServiceThread(domain);
        ASSERT_TRUE(PumpUntil([&] {
            const LocalServiceState state = LinkOf(domain);
            return state != LocalServiceState::Starting && state != LocalServiceState::NotAsked;
        }));
    }

    std::string Window() const { return sandbox::Noted(TrackerWindow()); }

    const sandbox::LocalServiceLibrary library;
    sandbox::LocalServiceControl& service = library.Control();
};

// Without the local service library and the service plug-in beside the editor.
class NoLibraryTest : public LocalServiceTest
{
protected:
    NoLibraryTest()
    {
        DeleteFileW((GetExecutableFolder() + L"\\LocalService.dll").c_str());
        DeleteFileW((GetExecutableFolder() + L"\\plugins\\ServicePlugin\\VeltraService.dll").c_str());
    }

    // Once its main frame exists, the editor is told that the library is missing and is closed; the tests start after
    // that.
    void SetUp() override
    {
        LocalServiceTest::SetUp();
        ASSERT_THAT(messages, testing::SizeIs(1));
        EXPECT_THAT(messages[0].text, StartsWith(L"LocalService.dll is not availalbe. Please reinstall "));
        ASSERT_TRUE(PumpUntilQuit());
        messages.clear();
    }
};
