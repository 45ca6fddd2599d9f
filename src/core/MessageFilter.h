#pragma once

#include <windows.h>

// The host offers us each message before it dispatches it, which gives our windows their keyboard handling. Non-zero
// when one of them handled it.
BOOL PreTranslateHostMessage(void* clientData, MSG* message);
