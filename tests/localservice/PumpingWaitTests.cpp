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

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return Window::OnMessage(message, wParam, lParam);
        frameEnabledMeanwhile = frameEnabledMeanwhile || IsWindowEnabled(m_mainFrame);
        ++received;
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
    constexpr DWORD IdleMs = 1000;
    constexpr int Messages = 5;
    const UniqueKernelHandle poster = StartThread([&] {
        for (int i = 0; i < Messages; ++i)
        {
            Sleep(IdleMs / 4);
            PostMessageW(receiver.Handle(), WM_APP, 0, 0);
        }
    });
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(WaitPumpingMessages(event.Get(), IdleMs), PumpingWaitEnd::TimedOut);
    EXPECT_GE(GetTickCount64() - start, IdleMs + Messages * IdleMs / 4 - 100);
    EXPECT_EQ(receiver.received, Messages) << "the wait lasted until the idle time after the last message";
    EXPECT_TRUE(IsWindowEnabled(Frame()));
    WaitForSingleObject(poster.Get(), INFINITE);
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
