// Lumora.exe [--script FILE] [--without-plugin] [FILE.pdf ...]: the stand-in editor, with Veltra.dll from its own
// folder unless told to start without it, and the files open once it has started. Lumora.exe --shell TARGET: what the
// shell was asked to open, for the running editor.
#include "base/Files.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/DocumentActions.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/editor/ShellRecord.h"
#include "sandbox/program/Commands.h"
#include "sandbox/program/Profile.h"
#include "sandbox/program/ScriptPlayer.h"
#include "sandbox/program/ServiceStandIns.h"
#include "sandbox/program/TooltipWatch.h"
#include "win/Module.h"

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

struct Arguments
{
    std::optional<std::string> script;
    bool withoutPlugin = false; // the editor as it starts when the plug-in is not installed
    std::vector<std::wstring> files;
};

Arguments ReadArguments(int argc, wchar_t** argv)
{
    Arguments arguments;
    for (int index = 1; index < argc; ++index)
    {
        const std::wstring_view argument = argv[index];
        if (argument == L"--script" && index + 1 < argc && !arguments.script)
        {
            arguments.script = ReadWholeFile(argv[++index]);
            if (!arguments.script)
                Fault("the script cannot be read");
        }
        else if (argument == L"--without-plugin")
        {
            arguments.withoutPlugin = true;
        }
        else if (argument.starts_with(L"--"))
        {
            Fault("usage: Lumora [--script FILE] [--without-plugin] [FILE.pdf ...]");
        }
        else
        {
            arguments.files.push_back(WindowsPath(argv[index]));
        }
    }
    return arguments;
}

void Start(Editor& editor, ServiceStandIns& services, const Arguments& arguments)
{
    const ServiceSite& service = services.site;
    editor.ready = false;
    SetUpNewProfile(editor.facts);
    ShellRecord::Install(GetModulePath(nullptr));
    // The frame exists, hidden, before any plug-in loads.
    editor.frame.Open(editor.facts.title);
    if (arguments.withoutPlugin)
        editor.frame.SetStatus(L"Veltra is not loaded. The service is at " + service.Address());
    else if (editor.plugin.LoadDll() != PluginLoader::Outcome::Loaded)
        Fault("Veltra.dll did not load");
    else
    {
        // As on a real machine, the plug-in alone keeps the libraries that it loaded.
        services.LetGoOfLibraries();
        editor.frame.SetStatus(L"Veltra is loaded. The service is at " + service.Address());
    }
    ShowWindow(editor.frame.Handle(), SW_SHOW);
    editor.ready = true;
    for (const std::wstring& file : arguments.files)
        OpenFile(file);
}

void CALLBACK AnnounceServer(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    // An editor that quits so soon, as when its script has one line, takes messages while the plug-in unloads; the
    // account plug-in announces nothing to a plug-in that is going.
    if (!TheEditor().ready)
        return;
    const ServiceStandIns& services = TheServiceStandIns();
    services.account.AnnounceServer(services.site.Library());
}

// As the editor does when it quits: the plug-in hears that it will, and the documents close while it still hears of
// them. What the plug-in leaves running then meets the answers that it waited for, with crashes still reported.
void Quit(Editor& editor, const ServiceStandIns& services)
{
    editor.ready = false;
    if (const KR_AppEventCallbacksRec* const events = editor.registered.appEvents; events && events->willQuit)
        events->willQuit();
    while (!editor.documents.empty())
        CloseDocument(editor.documents.back());
    editor.plugin.Unload();
    if (const std::string left = editor.handles.Outstanding(); !left.empty())
        Fault("the plug-in did not release: " + left);
    services.LetLateWorkEnd();
    services.account.Unload();
    services.CheckNothingIsLeft();
    editor.events.Emit("unloaded");
}
} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wstring_view(argv[1]) == L"--shell")
        return ShellRecord::Pass(argv[2]) ? 0 : 1;

    ReportCrashes();
    Editor editor;
    PrintEvents(editor);
    const ShellRecord shell;

    const Arguments arguments = ReadArguments(argc, argv);
    std::optional<ScriptPlayer> player;
    if (arguments.script)
        player.emplace(*arguments.script);

    ServiceStandIns services(StartProfilesWebServer());
    const TooltipWatch tooltips;
    Start(editor, services, arguments);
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
