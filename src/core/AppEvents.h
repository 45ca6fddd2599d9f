#pragma once

#include <windows.h>

// The procedures of the application-event record that the controller registers. For the host's user-interface thread.
class CAppEventHandler
{
public:
    CAppEventHandler() = delete;

    // What waits for a user id or for the services gives up, so that the host can quit at once.
    static void OnAppWillQuit();

    // Whether the host may quit now: not while a download runs, unless the user agrees.
    static void CanQuit(void* clientData, int* answer);

    // The frame moved or changed its size: a shown tooltip goes with the user button, and the animation of a new
    // download keeps to the frame's bottom right.
    static void OnFrameSize();

    // The host holds command values for us: the first name that it holds is handled, with its first value.
    static void OnHostMessages();
};

// Timer procedure: opens the queued message-center addresses once the main frame takes input again.
void CALLBACK DeferTimerProc(HWND window, UINT message, UINT_PTR timer, DWORD time);

// Once the host's main frame exists: a missing service library is reported and the host closed, or else the first-run
// marker moves on and, on the user's first start, the person tooltip is made, to show a few seconds later.
void CreateTooltipWnd();
