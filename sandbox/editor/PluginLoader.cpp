#include "sandbox/editor/PluginLoader.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/editor/Ribbon.h"
#include "win/Module.h"

namespace sandbox
{
namespace
{
PluginLoader& Note(std::string call)
{
    PluginLoader& loader = TheEditor().plugin;
    loader.transcript.push_back(std::move(call));
    return loader;
}
} // namespace

PluginLoader::Outcome PluginLoader::LoadDll()
{
    // Loaded again, the plug-in may call the host again.
    TheEditor().tables.CloseTo(nullptr);
    m_library.Reset(LoadLibraryW((GetExecutableFolder() + L"\\Veltra.dll").c_str()));
    const auto main = FindExport<std::remove_pointer_t<PluginMainProc>>(m_library.Get(), "PlugInMain");
    return main ? Load(main) : Outcome::NoLibrary;
}

PluginLoader::Outcome PluginLoader::Load(PluginMainProc main)
{
    if (!SetUp(main) || !ShakeHands())
        return Outcome::SetupRefused;
    if (!m_publish() || !m_import() || !m_init())
        return Outcome::InitRefused;

    for (const auto ignoredEvent : m_ui.ignoredEvents)
        ignoredEvent();
    if (m_ui.uiCreated)
        m_ui.uiCreated();
    if (m_ui.frameCreated)
    {
        for (const Frame frame : TheEditor().frames)
            m_ui.frameCreated(frame);
    }
    // The frame exists before any plug-in loads.
    if (const KR_AppEventCallbacksRec* const events = TheEditor().registered.appEvents;
        events && events->mainFrameCreated)
        events->mainFrameCreated();
    return Outcome::Loaded;
}

void PluginLoader::RecreateUserInterface() const
{
    if (m_ui.uiCreated)
        m_ui.uiCreated();
}

void PluginLoader::FrameCreated(Frame frame) const
{
    if (m_unload && m_ui.frameCreated)
        m_ui.frameCreated(frame);
}

void PluginLoader::FrameDestroyed(Frame frame) const
{
    if (m_unload && m_ui.frameDestroyed)
        m_ui.frameDestroyed(frame);
}

void PluginLoader::Unload()
{
    // As the editor closes its page tabs at its end: their views tell the plug-in while it is still there.
    while (!TheEditor().pages.empty())
        TheEditor().ClosePage(*TheEditor().pages.back());
    if (const PluginStepProc unload = std::exchange(m_unload, nullptr))
    {
        TheEditor().tables.BeginUnload(m_library.Get());
        const bool unloaded = unload();
        TheEditor().tables.EndUnload();
        if (!unloaded)
            Fault("the plug-in refused to unload");
    }
    // Whatever waits under a box that is still up would go on in a plug-in that is gone.
    if (MessageWindow::UpCount() > 0)
        Fault("a message box of the plug-in was still up when its unload returned");
    if (m_library)
        TheEditor().tables.CloseTo(m_library.Get());
    // What the plug-in put on the ribbon and the status bar goes before its code does.
    TheEditor().ClearStatusBars();
    for (const Frame frame : TheEditor().frames)
        ClearRibbon(TheEditor().handles[frame]);
    TheEditor().registered = {};
    m_library.Reset();
}

bool PluginLoader::SetUp(PluginMainProc main)
{
    KR_PluginSetupData data{
        .reserved{},
        .setHandshake = [](auto*, PluginHandshakeProc proc) { Note("handshake").m_handshake = proc; },
        .getHftManager = HostTables::Manager,
        .getPluginId = [](auto*) { return HostTables::PluginId; },
        .setSdkVersion = [](auto*, int version) { Note("version " + std::to_string(version)); },
    };
    int version = offeredVersion;
    PluginSetupProc setup = nullptr;
    return main(&version, &setup) && setup(version, &data);
}

bool PluginLoader::ShakeHands()
{
    KR_HandshakeData data{
        .reserved{},
        .setNames = [](auto*, const char* name,
                       const wchar_t* shown) { Note(std::string("names ") + name + " " + WideToUtf8String(shown)); },
        .setPublish = [](auto*, PluginStepProc proc) { Note("publish").m_publish = proc; },
        .setImport = [](auto*, PluginStepProc proc) { Note("import").m_import = proc; },
        .setInit = [](auto*, PluginStepProc proc) { Note("init").m_init = proc; },
        .setUiCallbacks = [](auto*, const KR_UICallbacksRec* record) { Note("ui").m_ui = *record; },
        .setUnload = [](auto*, PluginStepProc proc) { Note("unload").m_unload = proc; },
    };
    return m_handshake(HandshakeVersion, &data) != 0;
}
} // namespace sandbox
