#include "sandbox/common/Fault.h"
#include "sandbox/editor/StringMaps.h"
#include "sandbox/editor/services/Services.h"

#include <algorithm>

namespace sandbox
{
namespace
{
StringMapPosition PositionOf(StringMap map, size_t index)
{
    const auto& positions = ObjectOf(map).positions;
    return index < positions.size() ? positions[index] : nullptr;
}

// The editor's own maps are only lent for a call, to be read.
StringMapContent& PluginsMap(StringMap map, const char* operation)
{
    StringMapContent& content = ObjectOf(map);
    if (!content.isPlugins)
        Fault(std::string(operation) + " was given a map of the editor's");
    return content;
}

void ReleasePositions(StringMapContent& content)
{
    for (const StringMapPosition position : content.positions)
        Release(position);
    content.positions.clear();
}

StringMap NewMap(int)
{
    return Give<StringMap>({.entries = {}, .isPlugins = true});
}

// A key that is there already takes the new value.
void Set(StringMap map, const wchar_t* key, const char* value)
{
    StringMapContent& content = PluginsMap(map, "HostStringMapSet");
    if (!key)
        Fault("HostStringMapSet was given no key");
    const std::optional<std::string> text = value ? std::optional<std::string>(value) : std::nullopt;
    const auto known = std::ranges::find(content.entries, key, [](const auto& entry) { return entry.first; });
    if (known != content.entries.end())
        known->second = text;
    else
    {
        content.entries.emplace_back(key, text);
        content.positions.push_back(TheEditor().handles.Lend<StringMapPosition>(content.entries.size() - 1));
    }
}

void Clear(StringMap map)
{
    StringMapContent& content = PluginsMap(map, "HostStringMapClear");
    ReleasePositions(content);
    content.entries.clear();
}

void Destroy(StringMap map)
{
    ReleasePositions(PluginsMap(map, "HostStringMapDestroy"));
    Release(map);
}
} // namespace

StringMap LendStringMap(StringMapEntries entries)
{
    Handles& handles = TheEditor().handles;
    const size_t count = entries.size();
    const StringMap map = handles.Lend<StringMap>({std::move(entries)});
    for (size_t index = 0; index < count; ++index)
        handles[map].positions.push_back(handles.Lend<StringMapPosition>(index));
    return map;
}

void ReleaseStringMap(StringMap map)
{
    ReleasePositions(ObjectOf(map));
    Release(map);
}

void ServeStringMaps(HostTables& tables)
{
    tables.Serve(HostStringMapStart, "HostStringMapStart", [](StringMap map) { return PositionOf(map, 0); });
    tables.Serve(HostStringMapGetNext, "HostStringMapGetNext",
                 [](StringMap map, StringMapPosition position, const wchar_t** key, const char** value) {
                     const size_t index = ObjectOf(position);
                     const auto& [entryKey, entryValue] = ObjectOf(map).entries.at(index);
                     *key = entryKey.c_str();
                     *value = entryValue ? entryValue->c_str() : nullptr;
                     return PositionOf(map, index + 1);
                 });
    tables.Serve(HostStringMapNew, "HostStringMapNew", NewMap);
    tables.Serve(HostStringMapSet, "HostStringMapSet", Set);
    tables.Serve(HostStringMapClear, "HostStringMapClear", Clear);
    tables.Serve(HostStringMapDestroy, "HostStringMapDestroy", Destroy);
}
} // namespace sandbox
