#pragma once

#include "sdk/PluginLoading.h"

// The DLL's one export. The host calls it first, and then, on its user-interface thread and in this order: setup,
// handshake, publish, import, initialise, the user-interface callbacks, and unload.
extern "C" int PlugInMain(int* version, PluginSetupProc* setup) noexcept;
