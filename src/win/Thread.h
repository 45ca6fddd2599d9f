#pragma once

#include "win/Handle.h"

#include <functional>

// Runs `body`, guarded, on a new thread that keeps this module loaded until it ends. `flags` are those of
// CreateThread. The handle is empty when no thread could be made.
UniqueKernelHandle StartThread(std::function<void()> body, DWORD flags = 0);
