// What the plug-in does when the host's main frame exists and when the host is about to quit.
#include "base/TipReg.h"
#include "core/AppEvents.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "tests/support/ServiceTest.h"
#include "win/Module.h"

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

std::optional<DWORD> FirstRunMarker()
{
    return CVeltraTipReg().Read(UserFlag::FirstTimeRunApp);
}

using AppEvents = ServiceTest;

TEST_F(AppEvents, TheFirstRunIsMarkedUntilTheSecondRunStartsAndNothingIsShown)
{
    // The editor told the plug-in of its main frame while loading it.
    EXPECT_EQ(FirstRunMarker(), 1u);
    CreateTooltipWnd();
    EXPECT_EQ(FirstRunMarker(), 0u);
    CreateTooltipWnd();
    EXPECT_EQ(FirstRunMarker(), 0u);
    EXPECT_THAT(messages, IsEmpty());
}

// Message-center addresses that wait for the main frame leave no timer behind at unload: its tick would come into
// code that is gone.
TEST_F(AppEvents, AddressesThatWaitForTheFrameLeaveNoTimerAtTheUnload)
{
    EnableWindow(editor.frame.Handle(), FALSE);
    DeferUntilFrameEnabled(L"http://127.0.0.1/messages?first");
    DeferUntilFrameEnabled(L"http://127.0.0.1/messages?second");
    editor.plugin.Unload();
    EnableWindow(editor.frame.Handle(), TRUE);

    int ticks = 0;
    for (const ULONGLONG end = GetTickCount64() + 600; GetTickCount64() < end;)
    {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_TIMER);
        for (MSG message; PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE);)
            ticks += message.lParam == reinterpret_cast<LPARAM>(DeferTimerProc) ? 1 : 0;
    }
    EXPECT_EQ(ticks, 0);
    EXPECT_THAT(theApp.m_queuedMsgCenterUrls, IsEmpty());
}

TEST_F(AppEvents, WillQuitLetsWhatWaitsForAUserIdGoAndTellsTheServiceLibrary)
{
    TrackedDocRecord waiting;
    waiting.doc = reinterpret_cast<Document>(1);
    waiting.signInState = 1;
    theApp.m_openDocs.push_back(waiting);
    OperationRecord operation;
    operation.info.userIdNeeded = true;
    {
        const std::scoped_lock lock(g_pDataStorage->queueLock);
        g_pDataStorage->operationQueue.push_back(operation);
    }

    const std::vector<std::string> trace = TraceOf(CAppEventHandler::OnAppWillQuit);

    EXPECT_EQ(theApp.m_openDocs.back().signInState, 0);
    theApp.m_openDocs.pop_back();
    {
        const std::scoped_lock lock(g_pDataStorage->queueLock);
        ASSERT_THAT(g_pDataStorage->operationQueue, SizeIs(1));
        EXPECT_FALSE(g_pDataStorage->operationQueue.front().info.userIdNeeded);
        g_pDataStorage->operationQueue.clear();
    }
    EXPECT_TRUE(g_pDataStorage->quitFlag);
    EXPECT_THAT(library.Calls("Shutdown"), SizeIs(1));
    EXPECT_THAT(trace, ElementsAre("Veltra Plugin KRAppWillQuit Begin", "Veltra Plugin KRAppWillQuit End"));
}

class WithoutServiceLibrary : public PluginTest
{
protected:
    WithoutServiceLibrary() { DeleteFileW((GetExecutableFolder() + L"\\KVTSDK.dll").c_str()); }
};

TEST_F(WithoutServiceLibrary, TheUserIsToldOnceTheFrameExistsAndTheEditorIsClosed)
{
    Load();
    ASSERT_THAT(messages, SizeIs(1));
    EXPECT_EQ(messages[0].text, L"KVTSDK.dll is not available. Please reinstall Kelvane LumoraPDF.");
    EXPECT_EQ(messages[0].caption, L"");
    EXPECT_EQ(messages[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(messages[0].parent, editor.frame.Handle());
    bool quit = false;
    EXPECT_TRUE(Eventually([&] {
        for (MSG message; !quit && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
        {
            quit = message.message == WM_QUIT;
            editor.Dispatch(message);
        }
        return quit;
    })) << "the frame was asked to close";
    EXPECT_EQ(FirstRunMarker(), std::nullopt) << "nothing else happens";
}
} // namespace
