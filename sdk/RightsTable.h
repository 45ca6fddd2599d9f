// The rights plug-in's table, which is told when a document gets tracking ids.
#pragma once

#include "sdk/HostDocument.h"
#include "sdk/HostTables.h"

inline constexpr TableName RightsTable{"VTLAD Extension HFT", 1};

// Told after new tracking ids were written into a document that became a new document. `reserved` is 0.
inline constexpr TableEntry<0, int(Document, int reserved)> RightsOnNewTrackingIds;
