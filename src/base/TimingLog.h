// The timing log: the steps of start-up and shut-down with their durations. It is on when a file "EnableLogging" lies
// beside the host's executable as the plug-in initialises.
#pragma once

#include "win/Guard.h"

#include <chrono>

void InitTimingLog();
void CloseTimingLog();

// One timed step: it writes its begin text now, and its end text with the elapsed milliseconds when its scope ends.
class [[nodiscard]] CScopeTimer
{
public:
    CScopeTimer(const char* beginText, const char* endText) noexcept;
    CScopeTimer(const CScopeTimer&) = delete;
    CScopeTimer& operator=(const CScopeTimer&) = delete;
    ~CScopeTimer();

private:
    const char* m_endText;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// A timed step of start-up or shut-down. One that throws is reported and does not keep the next step from running.
template <typename Body>
void RunTimedStep(const char* beginText, const char* endText, Body&& body)
{
    const CScopeTimer timer(beginText, endText);
    Guard(beginText, body);
}
