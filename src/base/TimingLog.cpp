/*
 * Appends timed steps to a text file, each step's line headed by the module's name. InitTimingLog
 * opens the stream only when the marker file exists. Until CloseTimingLog resets it, the scope
 * timers write through WriteLine; with no stream open, they write nothing.
 */
#include "base/TimingLog.h"

#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/Text.h"
#include "win/Handle.h"
#include "win/Module.h"

#include <cstdio>
#include <mutex>

namespace
{
constexpr char Separator[] = "-------------------------------------------------";

std::mutex g_mutex; // guards the two below: the job worker times steps too
UniqueHandle<std::FILE*, std::fclose> g_stream;
std::string g_appName;

// Nothing here allocates or throws, because it runs in destructors.
template <typename Write>
void WriteLine(Write write) noexcept
{
    const std::scoped_lock lock(g_mutex);
    if (!g_stream)
        return;
    std::fprintf(g_stream.Get(), "%s:  ", g_appName.c_str());
    write(g_stream.Get());
    // Flushed at each line, so that the lines before a crash of the host are already in the file.
    std::fflush(g_stream.Get());
}
} // namespace

void InitTimingLog()
{
    if (!PathExists(GetExecutableFolder() + L"\\EnableLogging"))
        return;

    const std::wstring name = GetFileNameFromPath(GetModulePath(ThisModule()));
    const std::wstring path = GetTimingLogFilePath();
    const std::scoped_lock lock(g_mutex);
    // Cuts the extension: "Sample.dll" gives "Sample". Without a dot, rfind returns npos and the
    // whole name stays.
    g_appName = WideToUtf8String(name.substr(0, name.rfind(L'.')));
    g_stream.Reset(_wfopen(path.c_str(), L"a"));
    if (g_stream)
        std::fprintf(g_stream.Get(), "%s\n%s\n", Separator, "-------------------Start-------------------------");
}

void CloseTimingLog()
{
    const std::scoped_lock lock(g_mutex);
    if (g_stream)
        std::fprintf(g_stream.Get(), "%s\n%s\n", Separator, "-------------------End---------------------------");
    g_stream.Reset();
}

CScopeTimer::CScopeTimer(const char* beginText, const char* endText) noexcept : m_endText(endText)
{
    WriteLine([&](std::FILE* stream) { std::fprintf(stream, "%s\n", beginText); });
}

CScopeTimer::~CScopeTimer()
{
    // A float count keeps the fraction of a millisecond: 1500 microseconds print as 1.500000.
    const std::chrono::duration<float, std::milli> elapsed = std::chrono::steady_clock::now() - m_start;
    WriteLine([&](std::FILE* stream) { std::fprintf(stream, "%s - %f\n", m_endText, elapsed.count()); });
}
