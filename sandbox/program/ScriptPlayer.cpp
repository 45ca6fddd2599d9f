#include "sandbox/program/ScriptPlayer.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/program/ServiceStandIns.h"
#include "win/Thread.h"

#include <sstream>

namespace sandbox
{
namespace
{
constexpr std::chrono::seconds TimeLimit(30);
constexpr UINT TickMs = 10;
constexpr DWORD WatchIntervalMs = 200;

// A "#" starts a comment at the start of a word only, so that an address can hold one.
std::string WithoutComment(const std::string& line)
{
    std::string text = line.substr(0, (" " + line).find(" #"));
    text.erase(text.find_last_not_of(" \t\r") + 1);
    return text;
}

// Of the editor's process: a plug-in's worker thread may show a modal window too.
BOOL CALLBACK StopAtModalWindow(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        return TRUE;
    // A tip over a disabled frame waits for nobody.
    const HWND owner = GetWindow(window, GW_OWNER);
    const bool isTip = (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
    const bool isModal =
        !isTip && IsWindowVisible(window) && IsWindowEnabled(window) && owner && !IsWindowEnabled(owner);
    *reinterpret_cast<bool*>(found) = isModal;
    return !isModal;
}

bool ModalWindowIsUp()
{
    bool found = false;
    EnumWindows(StopAtModalWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}
} // namespace

ScriptPlayer::ScriptPlayer(const std::string& script)
{
    Parse(script);
    m_watchdog = StartThread([this] { Watch(); });
}

ScriptPlayer::~ScriptPlayer()
{
    SetEvent(m_ended.Get());
    WaitForSingleObject(m_watchdog.Get(), INFINITE);
}

void ScriptPlayer::Play()
{
    // The lines that set the stand-ins up at the start, the local service's state and the holds, take effect before
    // anything of the plug-in's runs in the background.
    const auto setsUp = [](const Step& step) {
        return step.command->name == "local-service" ||
               (step.command->name == "hold" && !step.argument.ends_with(L"waiting"));
    };
    for (; !m_steps.empty() && setsUp(m_steps.front()); m_steps.pop_front())
    {
        BeginTurn(m_steps.front().line);
        m_steps.front().command->run({m_steps.front().argument, {}});
    }
    Create({.className = L"LumoraScriptPlayer", .parent = HWND_MESSAGE});
    SetTimer(Handle(), 1, TickMs, nullptr);
}

void ScriptPlayer::Parse(const std::string& script)
{
    std::istringstream lines(script);
    int number = 0;
    for (std::string line; std::getline(lines, line);)
    {
        SetScriptLine(++number);
        std::istringstream words(WithoutComment(line));
        std::string name, argument;
        if (!(words >> name))
            continue;
        std::getline(words >> std::ws, argument);

        const Command* const command = FindCommand(name);
        if (!command)
            Fault("there is no command \"" + name + "\"");
        m_steps.push_back({number, command, Utf8ToWideString(argument)});
    }
    SetScriptLine(0);
}

LRESULT ScriptPlayer::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && EditorWaitsForInput())
        Advance();
    return Window::OnMessage(message, wParam, lParam);
}

// The timer also fires while the plug-in waits and pumps messages. The frame is then disabled, but nothing is modal;
// the script goes on there only while the plug-in waits on a held call of a library, as a user's other windows would.
// A page that is still loading is work still to do; the steps of a page's script that follow are not.
bool ScriptPlayer::EditorWaitsForInput() const
{
    const ServiceStandIns& services = TheServiceStandIns();
    if (services.browser.IsLoading())
        return false;
    return (m_commandsRunning == 0 && IsWindowEnabled(TheEditor().frame.Handle())) || ModalWindowIsUp() ||
           services.site.Library().WaitingCalls({}) > 0 || services.localService.Control().WaitingCalls({}) > 0;
}

void ScriptPlayer::Advance()
{
    if (m_finishing)
    {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_turnStart.load());
        if (!m_finishing->command->isDone({m_finishing->argument, elapsed}))
            return;
        m_finishing.reset();
    }

    if (m_steps.empty())
    {
        BeginTurn(0);
        KillTimer(Handle(), 1);
        PostMessageW(TheEditor().frame.Handle(), WM_CLOSE, 0, 0);
        return;
    }

    const Step step = m_steps.front();
    if (!std::exchange(m_turnBegun, true))
        BeginTurn(step.line);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_turnStart.load());
    const CommandCall call{step.argument, elapsed};
    if (step.command->isReady && !step.command->isReady(call))
        return;

    m_steps.pop_front();
    m_turnBegun = false;
    ++m_commandsRunning;
    if (step.command->run)
        step.command->run(call);
    --m_commandsRunning;
    if (step.command->isDone)
        m_finishing = step;
}

void ScriptPlayer::BeginTurn(int line)
{
    m_turnStart = Clock::now();
    SetScriptLine(line);
}

void ScriptPlayer::Watch() const
{
    while (WaitForSingleObject(m_ended.Get(), WatchIntervalMs) == WAIT_TIMEOUT)
    {
        if (Clock::now() - m_turnStart.load() > TimeLimit)
            Fault("not done within 30 s");
    }
}
} // namespace sandbox
