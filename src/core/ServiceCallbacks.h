#pragma once

#include "sdk/HostCallbacks.h"

// The record through which other parts of the host ask for the tracking service's work. Each procedure only turns the
// host's strings into ours and calls the operation that does the work. For the host's user-interface thread.
KR_ServiceCallbacksRec MakeServiceCallbacks(void* clientData);
