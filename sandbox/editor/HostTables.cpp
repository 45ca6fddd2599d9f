/*
 * Resolves the plug-in's host calls: the manager handed to it leads to GetEntry, which finds a
 * procedure by table and selector. Before that, GetEntry checks which module is calling, so that
 * calls during or after an unload can end the run. Tables that plug-ins publish are kept apart, by
 * name and version.
 */
#include "sandbox/editor/HostTables.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"

#include <utility>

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
    // The reference count is left alone, so nothing needs freeing. The module stays null if the
    // address lies in none.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCWSTR>(returnAddress), &module);
    return module;
}
} // namespace

void HostTables::BeginUnload(HMODULE plugin)
{
    m_unloader = GetCurrentThreadId();
    m_unloaderCalled = false;
    // Set last, as GetEntry tests it first: a thread that sees the module also sees the right
    // thread id and a cleared flag.
    m_unloading = plugin;
}

void* HostTables::GetEntry(Table table, int selector, int pluginId)
{
    HostTables& tables = TheEditor().tables;
    const auto name = [&] {
        const auto found = tables.m_names.find({table, selector});
        return found == tables.m_names.end() ? "table " + std::to_string(static_cast<int>(table)) : found->second;
    };
    // Must be asked for in this function itself, since a helper's return address would lie in the
    // host.
    const HMODULE caller = CallersModule(__builtin_return_address(0));
    if (const HMODULE closed = tables.m_closedTo; closed && caller == closed)
        Fault("the plug-in called the host after its unload: " + name());
    if (const HMODULE unloading = tables.m_unloading; unloading && caller == unloading)
    {
        if (GetCurrentThreadId() != tables.m_unloader)
        {
            if (tables.m_unloaderCalled)
                Fault("another thread of the plug-in called the host during its unload: " + name());
        }
        else if (name().find("Unregister") != std::string::npos && !tables.m_unloaderCalled.exchange(true))
        {
            // The list is emptied before it runs, so the actions are not kept for a later unload.
            for (const std::function<void()>& act : std::exchange(tables.m_atUnloadsFirstCall, {}))
                act();
        }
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
