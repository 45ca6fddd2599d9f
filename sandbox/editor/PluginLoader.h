#pragma once

#include "sdk/PluginLoading.h"
#include "win/Handle.h"

#include <string>
#include <vector>

namespace sandbox
{
// Takes a plug-in through the load sequence.
class PluginLoader
{
public:
    enum class Outcome
    {
        Loaded,
        NoLibrary,
        SetupRefused,
        InitRefused,
    };

    // Veltra.dll beside the executable, or a plug-in that is linked into it.
    Outcome LoadDll();
    Outcome Load(PluginMainProc main);

    // The host calls the plug-in's user-interface callback once more.
    void RecreateUserInterface() const;

    // While the plug-in is loaded, it hears of a frame that opens, and of one that is about to close.
    void FrameCreated(Frame frame) const;
    void FrameDestroyed(Frame frame) const;

    // Also after a refusal. The library is freed, and what the plug-in registered is forgotten.
    void Unload();

    int offeredVersion = 0x20000;

    // What the plug-in told the editor during setup and handshake, in its order.
    std::vector<std::string> transcript;

private:
    bool SetUp(PluginMainProc main);
    bool ShakeHands();

    UniqueModule m_library;
    PluginHandshakeProc m_handshake = nullptr;
    PluginStepProc m_publish = nullptr;
    PluginStepProc m_import = nullptr;
    PluginStepProc m_init = nullptr;
    PluginStepProc m_unload = nullptr;
    KR_UICallbacksRec m_ui;
};
} // namespace sandbox
