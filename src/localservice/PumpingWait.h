// How the user-interface thread waits for a call of its own on another thread: it goes on dispatching its messages,
// while the host's main frame takes no input.
#pragma once

#include <windows.h>

enum class PumpingWaitEnd
{
    Done,     // the event was set, or there was none
    TimedOut, // no message and no event for the whole idle time
    Quit,     // WM_QUIT came, and was posted again for the host's own loop
    Failed,
};

inline constexpr DWORD PumpingIdleTimeoutMs = 15000;

// Each message dispatched starts the idle time anew.
PumpingWaitEnd WaitPumpingMessages(HANDLE event, DWORD idleTimeoutMs = PumpingIdleTimeoutMs);
