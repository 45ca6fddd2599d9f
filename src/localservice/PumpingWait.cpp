#include "localservice/PumpingWait.h"

#include "sdk/HostApp.h"
#include "win/ScopeGuard.h"

namespace
{
PumpingWaitEnd PumpUntilSet(HANDLE event, DWORD idleTimeoutMs, HWND mainFrame)
{
    for (;;)
    {
        // Also for messages that an earlier look at the queue saw, which would otherwise wait for the next one.
        switch (MsgWaitForMultipleObjectsEx(1, &event, idleTimeoutMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE))
        {
        case WAIT_OBJECT_0:
            return PumpingWaitEnd::Done;
        case WAIT_TIMEOUT:
            return PumpingWaitEnd::TimedOut;
        case WAIT_OBJECT_0 + 1:
            break;
        default:
            return PumpingWaitEnd::Failed;
        }

        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (message.message == WM_QUIT)
        {
            PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, message.wParam, message.lParam);
            return PumpingWaitEnd::Quit;
        }
        DispatchMessageW(&message);
        if (mainFrame)
            UpdateWindow(mainFrame);
    }
}
} // namespace

PumpingWaitEnd WaitPumpingMessages(HANDLE event, DWORD idleTimeoutMs)
{
    const HWND mainFrame = HostAppGetMainFrameWindow();
    const bool isWindow = mainFrame && IsWindow(mainFrame);
    // A frame that was disabled before, under a modal window, stays so.
    const bool wasDisabled = isWindow && EnableWindow(mainFrame, FALSE);
    if (isWindow)
        SetForegroundWindow(mainFrame);
    const ScopeGuard enableAgain([&] {
        if (!isWindow)
            return;
        if (!wasDisabled)
            EnableWindow(mainFrame, TRUE);
        SetActiveWindow(mainFrame);
        SetForegroundWindow(mainFrame);
    });

    return event ? PumpUntilSet(event, idleTimeoutMs, isWindow ? mainFrame : nullptr) : PumpingWaitEnd::Done;
}
