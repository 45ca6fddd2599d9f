#pragma once

#include "sandbox/editor/Handles.h"
#include "sdk/HostTables.h"

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sandbox
{
template <>
struct ObjectBehind<Hft>
{
    using Type = std::vector<void*>;
};

// The editor's procedures by table and selector, and the tables that plug-ins published. Both are filled while there
// is one thread only.
class HostTables
{
public:
    static constexpr int PluginId = 7;

    // The operation's own type decides what the procedure must be; its name is the one that a fault gives. A later
    // call replaces an earlier one, and without a name keeps the earlier one's.
    template <Table TableNumber, int Selector, typename Signature>
    void Serve(HostOp<TableNumber, Selector, Signature> operation, const char* name,
               typename HostOp<TableNumber, Selector, Signature>::Proc proc)
    {
        m_names[{TableNumber, Selector}] = name;
        Serve(operation, proc);
    }

    template <Table TableNumber, int Selector, typename Signature>
    void Serve(HostOp<TableNumber, Selector, Signature>, typename HostOp<TableNumber, Selector, Signature>::Proc proc)
    {
        m_procs[{TableNumber, Selector}] = reinterpret_cast<void*>(proc);
    }

    static const HftManager* Manager();

    // Once the plug-in in that module has unloaded, a host call from its code ends the run: the host owes it nothing
    // any more, and its tables may be gone. Any thread.
    void CloseTo(HMODULE plugin) { m_closedTo = plugin; }

    // While the plug-in in that module unloads on the calling thread. The unload may first wait for what its other
    // threads had under way; once it takes back what it registered with the host, that is over, and a host call that
    // another thread of its code makes ends the run: the host would serve a plug-in that is tearing itself down.
    void BeginUnload(HMODULE plugin);
    void EndUnload() { m_unloading = nullptr; }

    // Runs once, on the unloading thread, when the unload first takes something back. Not while a plug-in unloads.
    void AtUnloadsFirstCall(std::function<void()> act) { m_atUnloadsFirstCall.push_back(std::move(act)); }

    void Publish(const TableName& name, Hft table);
    Hft Find(const TableName& name) const;

private:
    static void* GetEntry(Table table, int selector, int pluginId);

    std::map<std::pair<Table, int>, void*> m_procs;
    std::map<std::pair<Table, int>, std::string> m_names;
    std::atomic<HMODULE> m_closedTo = nullptr;
    std::atomic<HMODULE> m_unloading = nullptr;
    std::atomic<DWORD> m_unloader = 0;
    std::atomic<bool> m_unloaderCalled = false; // the unload has begun to take back what the plug-in registered
    std::vector<std::function<void()>> m_atUnloadsFirstCall;
    std::map<std::pair<std::string, int>, Hft> m_published;
};
} // namespace sandbox
