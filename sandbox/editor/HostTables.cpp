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

namespace
{
// The module of the code that called the procedure that asks for this.
HMODULE CallersModule(void* returnAddress)
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(returnAddress), &module);
    return module;
}
} // namespace

void* HostTables::GetEntry(Table table, int selector, int pluginId)
{
    const HostTables& tables = TheEditor().tables;
    if (const HMODULE closed = tables.m_closedTo; closed && CallersModule(__builtin_return_address(0)) == closed)
    {
        const auto name = tables.m_names.find({table, selector});
        Fault("the plug-in called the host after its unload: " +
              (name == tables.m_names.end() ? "table " + std::to_string(static_cast<int>(table)) : name->second));
    }
    const auto& procs = tables.m_procs;
    const auto proc = procs.find({table, selector});
    if (pluginId != PluginId)
        Fault("a host call came with the plug-in id " + std::to_string(pluginId));
    if (proc == procs.end())
        Fault("no procedure in table " + std::to_string(static_cast<int>(table)) + " at " + std::to_string(selector));
    return proc->second;
}
} // namespace sandbox
