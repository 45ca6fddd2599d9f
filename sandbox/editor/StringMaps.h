#pragma once

#include "sandbox/editor/Handles.h"
#include "sdk/HostFurniture.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sandbox
{
// Wide keys and narrow values, any of which may be null, in the order in which a walk visits them.
using StringMapEntries = std::vector<std::pair<std::wstring, std::optional<std::string>>>;

struct StringMapContent
{
    StringMapEntries entries;
    std::vector<StringMapPosition> positions{}; // one for each entry
    bool isPlugins = false;                     // made by the plug-in, which changes and destroys it
};

template <>
struct ObjectBehind<StringMap>
{
    using Type = StringMapContent;
};

template <>
struct ObjectBehind<StringMapPosition>
{
    using Type = size_t; // the entry's index
};

// For the length of one call to the plug-in, which only reads it.
StringMap LendStringMap(StringMapEntries entries);
void ReleaseStringMap(StringMap map);
} // namespace sandbox
