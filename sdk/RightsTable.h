// The rights plug-in's table, which is told when a document gets tracking ids.
#pragma once

#include "sdk/HostTables.h"

inline constexpr TableName RightsTable{"VTLAD Extension HFT", 1};
