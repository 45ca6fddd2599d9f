#pragma once

#include "win/Handle.h"

#include <functional>

// Runs `body`, guarded, on a new thread under a keep-alive of its own (win/KeepAlive.h): this module stays loaded, and
// the shared objects stay alive, until the thread ends. `flags` are those of CreateThread. The handle is empty when
// no thread could be made, and always on a thread that an earlier load started: the thread works for the load that
// started it (sdk/HostGate.h).
UniqueKernelHandle StartThread(std::function<void()> body, DWORD flags = 0);
