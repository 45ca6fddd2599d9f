// The stand-in editor with the plug-in loaded as the editor loads the DLL, and the stand-in local service.
#pragma once

#include "bench/Measure.h"
#include "core/PluginEntry.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/localservice/LocalServiceLibrary.h"

class LoadedPlugin
{
public:
    LoadedPlugin()
    {
        editor.frame.Open(editor.facts.title);
        // Nobody is there to answer; a box that should not come would show in the figures.
        editor.answerMessage = [](const sandbox::MessageRequest&) { return IDOK; };
        if (editor.plugin.Load(PlugInMain) != sandbox::PluginLoader::Outcome::Loaded)
            sandbox::Fault("the plug-in did not load");
    }
    LoadedPlugin(const LoadedPlugin&) = delete;
    LoadedPlugin& operator=(const LoadedPlugin&) = delete;
    ~LoadedPlugin() { editor.plugin.Unload(); }

    // Handles the editor's messages meanwhile, as its user-interface thread does.
    bool PumpUntil(const std::function<bool()>& condition, DWORD idleMs = 1)
    {
        return ::PumpUntil(
            condition, [this](MSG& message) { editor.Dispatch(message); }, idleMs);
    }

    // Stays loaded after the plug-in lets go of it.
    const sandbox::LocalServiceLibrary localServiceLibrary;
    sandbox::LocalServiceControl& localService = localServiceLibrary.Control();
    sandbox::Editor editor;
};
