#include "localservice/PumpingWait.h"
#include "tests/localservice/LocalServiceTest.h"
#include "win/Thread.h"

namespace
{
// Counts what is posted to it, and notes whether the host's main frame took input meanwhile.
class Receiver : public Window
{
public:
    explicit Receiver(HWND mainFrame) : m_mainFrame(mainFrame)
    {
        Create({.className = L"PumpingWaitReceiver", .parent = HWND_MESSAGE});
    }

    std::atomic<int> received = 0;
    bool frameEnabledMeanwhile = false;
    // Until this tick count, each message that it gets posts it the next one at once.
    ULONGLONG chainUntil = 0;
    ULONGLONG lastReceivedAt = 0;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return Window::OnMessage(message, wParam, lParam);
        frameEnabledMeanwhile = frameEnabledMeanwhile || IsWindowEnabled(m_mainFrame);
        ++received;
        lastReceivedAt = GetTickCount64();
        if (lastReceivedAt < chainUntil)
            PostMessageW(Handle(), WM_APP, 0, 0);
        return 0;
    }

private:
    HWND m_mainFrame;
};

class PumpingWait : public LocalServiceTest
{
protected:
    HWND Frame() const { return editor.frame.Handle(); }

    Receiver receiver{Frame()};
    UniqueKernelHandle event{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
};

TEST_F(PumpingWait, DispatchesMessagesWithTheFrameDisabledUntilTheEventIsSet)
{
    // The event is set only once the receiver had its message, which it gets only if the wait pumps.
    const UniqueKernelHandle setter = StartThread([&] {
        PostMessageW(receiver.Handle(), WM_APP, 0, 0);
        while (!receiver.received)
            Sleep(1);
        SetEvent(event.Get());
    });
    EXPECT_EQ(WaitPumpingMessages(event.Get()), PumpingWaitEnd::Done);
    EXPECT_EQ(receiver.received, 1);
    EXPECT_FALSE(receiver.frameEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(Frame()));
    WaitForSingleObject(setter.Get(), INFINITE);
}

TEST_F(PumpingWait, EachMessageStartsTheIdleTimeAnew)
{
    // The messages follow one another for twice the idle time, and only a wait whose idle time starts anew at each
    // one dispatches them all; then none comes, and the wait ends an idle time after the last.
    constexpr DWORD IdleMs = 1000;
    constexpr DWORD TickMs = 20; // what the tick count and the wait's timer may differ by
    receiver.chainUntil = GetTickCount64() + 2 * IdleMs;
    PostMessageW(receiver.Handle(), WM_APP, 0, 0);
    EXPECT_EQ(WaitPumpingMessages(event.Get(), IdleMs), PumpingWaitEnd::TimedOut);
    const ULONGLONG end = GetTickCount64();
    EXPECT_GE(receiver.lastReceivedAt, receiver.chainUntil) << "the wait went on while messages came";
    EXPECT_GE(end - receiver.lastReceivedAt, IdleMs - TickMs);
    EXPECT_FALSE(receiver.frameEnabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(Frame()));
}

TEST_F(PumpingWait, QuitIsLeftForTheHostsLoopAndMessagesQueuedBeforeItAreDispatched)
{
    PostMessageW(receiver.Handle(), WM_APP, 0, 0);
    PostMessageW(receiver.Handle(), WM_APP, 0, 0);
    PostQuitMessage(7);
    EXPECT_EQ(WaitPumpingMessages(event.Get()), PumpingWaitEnd::Quit);
    EXPECT_EQ(receiver.received, 2);
    EXPECT_TRUE(IsWindowEnabled(Frame()));

    MSG quit{};
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 7u);
}

TEST_F(PumpingWait, AFrameThatWasDisabledBeforeStaysSoAndWithoutAnEventThereIsNoWait)
{
    EnableWindow(Frame(), FALSE);
    EXPECT_EQ(WaitPumpingMessages(nullptr), PumpingWaitEnd::Done);
    EXPECT_FALSE(IsWindowEnabled(Frame())) << "a modal window above it keeps its owner disabled";
    EnableWindow(Frame(), TRUE);
}
} // namespace
