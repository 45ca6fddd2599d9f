#include "sandbox/editor/HostTables.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"

namespace sandbox
{
const HftManager* HostTables::Manager()
{
    static constexpr HftManager manager{sizeof(HftManager), GetEntry};
    return &manager;
}

void HostTables::Publish(const TableName& name, Hft table)
{
    m_published[{name.name, name.version}] = table;
}

Hft HostTables::Find(const TableName& name) const
{
    const auto table = m_published.find({name.name, name.version});
    return table == m_published.end() ? nullptr : table->second;
}

void* HostTables::GetEntry(Table table, int selector, int pluginId)
{
    const auto& procs = TheEditor().tables.m_procs;
    const auto proc = procs.find({table, selector});
    if (pluginId != PluginId)
        Fault("a host call came with the plug-in id " + std::to_string(pluginId));
    if (proc == procs.end())
        Fault("no procedure in table " + std::to_string(static_cast<int>(table)) + " at " + std::to_string(selector));
    return proc->second;
}
} // namespace sandbox
