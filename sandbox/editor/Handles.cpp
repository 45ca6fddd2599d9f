/*
 * Looks up handles by number and kind, and counts by type name those given out but not yet
 * released.
 */
#include "sandbox/editor/Handles.h"

#include "sandbox/common/Fault.h"

namespace sandbox
{
namespace
{
// The compiler's name of a handle type is "P", a length, the name and "Tag".
std::string NameOf(const std::type_info& kind)
{
    const std::string name = kind.name();
    // For example, "P13WideStringTag" gives "WideString": the prefix of P and digits is skipped,
    // and the name ends before the last "Tag".
    const size_t start = name.find_first_not_of("P0123456789");
    return name.substr(start, name.rfind("Tag") - start);
}
} // namespace

std::string Handles::Outstanding() const
{
    const std::scoped_lock lock(m_mutex);
    std::map<std::string, int> counts;
    for (const auto& [handle, entry] : m_entries)
    {
        if (entry.given)
            ++counts[NameOf(*entry.kind)];
    }

    std::string text;
    for (const auto& [name, count] : counts)
        text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + name;
    return text;
}

Handles::Entries::iterator Handles::Find(const void* handle, const std::type_info& kind)
{
    const auto entry = m_entries.find(handle);
    // Null ends here too, since numbers start at 1. Find takes no lock itself, so its callers must
    // hold the mutex.
    if (entry == m_entries.end() || *entry->second.kind != kind)
        Fault("the editor was passed something that is no live " + NameOf(kind));
    return entry;
}
} // namespace sandbox
