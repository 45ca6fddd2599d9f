#include "sandbox/editor/StringMaps.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
namespace
{
StringMapPosition PositionOf(StringMap map, size_t index)
{
    const auto& positions = ObjectOf(map).positions;
    return index < positions.size() ? positions[index] : nullptr;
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
    Handles& handles = TheEditor().handles;
    for (const StringMapPosition position : handles[map].positions)
        handles.Release(position);
    handles.Release(map);
}

void ServeStringMaps(HostTables& tables)
{
    tables.Serve(HostStringMapStart, [](StringMap map) { return PositionOf(map, 0); });
    tables.Serve(HostStringMapGetNext,
                 [](StringMap map, StringMapPosition position, const wchar_t** key, const char** value) {
                     const size_t index = ObjectOf(position);
                     const auto& [entryKey, entryValue] = ObjectOf(map).entries.at(index);
                     *key = entryKey.c_str();
                     *value = entryValue ? entryValue->c_str() : nullptr;
                     return PositionOf(map, index + 1);
                 });
}
} // namespace sandbox
