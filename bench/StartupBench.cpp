#include "base/Files.h"
#include "bench/Measure.h"
#include "bench/Measurements.h"
#include "sandbox/common/Fault.h"
#include "win/Handle.h"
#include "win/Module.h"

#include <string>

namespace
{
// Starts alternate, so that whatever else the machine does weighs on both sides alike.
constexpr int Rounds = 24;
constexpr DWORD QuitLimitMs = 60'000;
constexpr char ReadyEvent[] = "mark ready";

// Seconds from the start of Lumora.exe beside us until its script reaches its first line; the editor then quits.
double TimeToReady(const std::wstring& script, bool withPlugin)
{
    SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0))
        sandbox::Fault("no pipe");
    const UniqueKernelHandle reader(readEnd);
    UniqueKernelHandle writer(writeEnd);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring command = L"\"" + GetExecutableFolder() + L"\\Lumora.exe\" --script \"" + script + L"\"" +
                           (withPlugin ? L"" : L" --without-plugin");
    PROCESS_INFORMATION process{};
    const double start = Now();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        sandbox::Fault("Lumora.exe does not start");
    const UniqueKernelHandle editor(process.hProcess), thread(process.hThread);
    writer.Reset();

    // Line by line until the mark; whatever follows is read to the end, so that the editor never waits on the pipe.
    std::string line;
    double ready = 0;
    char c = 0;
    for (DWORD read = 0; ReadFile(readEnd, &c, 1, &read, nullptr) && read == 1;)
    {
        if (c != '\n')
        {
            line += c;
            continue;
        }
        if (ready == 0 && line == ReadyEvent)
            ready = Now();
        line.clear();
    }
    DWORD status = 1;
    if (WaitForSingleObject(editor.Get(), QuitLimitMs) != WAIT_OBJECT_0 || !GetExitCodeProcess(editor.Get(), &status) ||
        status != 0 || ready == 0)
        sandbox::Fault("Lumora.exe did not reach its script's first line and quit");
    return ready - start;
}
} // namespace

void MeasureStartup()
{
    const std::wstring script = GetExecutableFolder() + L"\\ready.txt";
    if (!WriteWholeFile(script, std::string(ReadyEvent) + "\n"))
        sandbox::Fault("the script cannot be written");

    std::vector<double> with, without;
    for (int round = 0; round < Rounds; ++round)
    {
        // The order changes from round to round, so that neither side always comes first.
        const bool pluginFirst = round % 2 == 0;
        for (const bool plugin : {pluginFirst, !pluginFirst})
            (plugin ? with : without).push_back(TimeToReady(script, plugin));
        Progress("startup round %d: %.3f s with the plug-in, %.3f s without", round + 1, with.back(), without.back());
    }
    PrintFigure("startup", Median(with) / Median(without));
}
