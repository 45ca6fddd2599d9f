// WinHTTP's last notification of a handle, its closing, comes on one of the library's threads, which returns through
// the callback afterwards. Whoever waits for that notification to let the module go would unmap the code that the
// thread still returns through. So the library is given a callback that lies outside the module: it answers the
// closing itself, by setting the event that the handle's context names, and passes every other notification on to
// ours, which the module's holder keeps loaded until the closing.
#pragma once

#include <windows.h>
#include <winhttp.h>

// What a handle's context value points to.
struct ClosingContext
{
    HANDLE closed; // set once the library has reported the close
    void* owner;   // for our callback
};

// A callback to give the library for a handle whose context is a ClosingContext: `target` gets every notification but
// the closing. Null when none can be made. Each stays in the process, so make one for each mapping of the module.
WINHTTP_STATUS_CALLBACK MakeClosingCallback(WINHTTP_STATUS_CALLBACK target);
