#pragma once

#include "sandbox/program/Commands.h"
#include "win/Handle.h"
#include "win/Window.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <string>

namespace sandbox
{
// Plays a script on the user-interface thread, from a timer: that fires only when the thread has nothing else to do,
// and in the loop of a modal window as well as in the editor's own. The script's end closes the editor.
class ScriptPlayer : private Window
{
public:
    // From here on, whatever takes more than 30 s is a fault: the start, a command or the unload.
    explicit ScriptPlayer(const std::string& script);
    ~ScriptPlayer() override;

    void Play();
    bool IsFinished() const { return m_steps.empty() && !m_finishing; }

private:
    using Clock = std::chrono::steady_clock;

    struct Step
    {
        int line;
        const Command* command;
        std::wstring argument;
    };

    void Parse(const std::string& script);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool EditorWaitsForInput() const;
    void Advance();
    void BeginTurn(int line);
    void Watch() const;

    std::deque<Step> m_steps;
    std::optional<Step> m_finishing; // ran, and is not done yet
    bool m_turnBegun = false;
    int m_commandsRunning = 0;

    std::atomic<Clock::time_point> m_turnStart = Clock::now(); // the watchdog's thread reads it
    UniqueKernelHandle m_ended{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    UniqueKernelHandle m_watchdog;
};
} // namespace sandbox
