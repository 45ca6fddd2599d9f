// What every measurement shares: a clock, the middle of repeated samples, and the lines that it prints.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

// Seconds since some fixed moment.
inline double Now()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::ranges::sort(samples);
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// The figure, the only thing that goes to standard output.
inline void PrintFigure(std::string_view name, double value)
{
    std::printf("%.*s %.3f\n", static_cast<int>(name.size()), name.data(), value);
    std::fflush(stdout);
}

// What the reader may watch while it runs, as a line.
[[gnu::format(printf, 1, 2)]] inline void Progress(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

// Handles the thread's messages until the condition holds; false after the time limit. Between messages the thread
// sleeps, up to `idleMs`: a condition that a message always follows may take a long idle, as an editor's own loop does,
// so that the waiting costs the machine nothing that the side being measured would pay for.
inline bool PumpUntil(const std::function<bool()>& condition, const std::function<void(MSG&)>& dispatch,
                      DWORD idleMs = 1, double limitSeconds = 180)
{
    const double end = Now() + limitSeconds;
    while (!condition())
    {
        if (Now() > end)
            return false;
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            dispatch(message);
        MsgWaitForMultipleObjectsEx(0, nullptr, idleMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    return true;
}
