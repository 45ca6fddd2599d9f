// The browser plug-in's table: HTML views in dialogs and tabs.
#pragma once

#include "sdk/HostTables.h"

inline constexpr TableName BrowserTable{"Browser Extension HFT", 0};
