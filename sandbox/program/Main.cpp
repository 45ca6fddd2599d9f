// Lumora.exe [--script FILE]: the stand-in editor, with Veltra.dll from its own folder.
#include "base/Files.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/program/Profile.h"
#include "sandbox/program/ScriptPlayer.h"
#include "sandbox/program/ServiceStandIns.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

using namespace sandbox;

namespace
{
// The account plug-in announces its server a moment after the start, as the real one does once it has set itself up.
// The script player's timer is set before and ticks sooner, so a script's first command, such as the local service's
// state, comes before the plug-in starts the local service.
constexpr UINT AnnouncementDelayMs = 50;

void PrintEvents(Editor& editor)
{
    for (std::FILE* stream : {stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
    editor.events.listener = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
}

std::optional<std::string> ReadScript(int argc, wchar_t** argv)
{
    if (argc == 1)
        return std::nullopt;
    if (argc != 3 || std::wstring_view(argv[1]) != L"--script")
        Fault("usage: Lumora [--script FILE]");
    std::optional<std::string> script = ReadWholeFile(argv[2]);
    if (!script)
        Fault("the script cannot be read");
    return script;
}

void Start(Editor& editor, const ServiceSite& service)
{
    SetUpNewProfile(editor.facts);
    if (editor.plugin.LoadDll() != PluginLoader::Outcome::Loaded)
        Fault("Veltra.dll did not load");
    editor.frame.Open(editor.facts.title);
    editor.frame.SetStatus(L"Veltra is loaded. The service is at " + service.Address());
    ShowWindow(editor.frame.Handle(), SW_SHOW);
}

void CALLBACK AnnounceServer(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    const ServiceStandIns& services = TheServiceStandIns();
    services.account.AnnounceServer(services.site.Library());
}

void Quit(Editor& editor, const ServiceStandIns& services)
{
    editor.plugin.Unload();
    if (const std::string left = editor.handles.Outstanding(); !left.empty())
        Fault("the plug-in did not release: " + left);
    services.CheckNothingIsLeft();
    editor.events.Emit("unloaded");
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    ReportCrashes();
    Editor editor;
    PrintEvents(editor);

    std::optional<ScriptPlayer> player;
    if (const std::optional<std::string> script = ReadScript(argc, argv))
        player.emplace(*script);

    ServiceStandIns services(StartProfilesWebServer());
    Start(editor, services.site);
    if (player)
        player->Play();
    SetTimer(nullptr, 0, AnnouncementDelayMs, AnnounceServer);
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
        editor.Dispatch(message);
    Quit(editor, services);

    if (player && !player->IsFinished())
        Fault("the editor was closed before this command was done");
    return 0;
}
