#include "sandbox/common/Fault.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
namespace
{
// Null for a name that the editor does not know.
ScriptPluginState* StateOf(const char* name)
{
    if (!name)
        Fault("a script plug-in was asked for without a name");
    auto& states = TheEditor().scriptPlugins.states;
    const auto known = states.find(name);
    return known == states.end() ? nullptr : &known->second;
}

template <ScriptPluginState Wanted>
int IsIn(const char* name)
{
    const ScriptPluginState* const state = StateOf(name);
    return state && *state == Wanted;
}

// One that the user switched off stays off: only the user switches it on again.
int Enable(const char* name, int enable)
{
    ScriptPluginState* const state = StateOf(name);
    if (!state || *state == ScriptPluginState::SwitchedOff)
        return 0;
    const ScriptPluginState wanted = enable ? ScriptPluginState::On : ScriptPluginState::Off;
    if (std::exchange(*state, wanted) != wanted)
        TheEditor().events.Emit(std::string("script-plugin ") + name + (enable ? " enabled" : " disabled"));
    return 1;
}
} // namespace

void ServeScriptPlugins(HostTables& tables)
{
    tables.Serve(HostExtRefreshScriptPlugins, "HostExtRefreshScriptPlugins",
                 [] { ++TheEditor().scriptPlugins.refreshes; });
    tables.Serve(HostExtIsScriptPluginLoaded, "HostExtIsScriptPluginLoaded", IsIn<ScriptPluginState::SwitchedOff>);
    tables.Serve(HostExtIsScriptPluginPresent, "HostExtIsScriptPluginPresent", IsIn<ScriptPluginState::On>);
    tables.Serve(HostExtEnableScriptPlugin, "HostExtEnableScriptPlugin", Enable);
}
} // namespace sandbox
