#include "base/Files.h"
#include "bench/ChildProcess.h"
#include "bench/Measure.h"
#include "bench/Measurements.h"
#include "sandbox/common/Fault.h"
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
    const double start = Now();
    const ChildProcess editor =
        StartBeside(L"Lumora.exe", L"--script \"" + script + L"\"" + (withPlugin ? L"" : L" --without-plugin"));

    // Line by line until the mark; whatever follows is read to the end, so that the editor never waits on the pipe.
    double ready = 0;
    while (const std::optional<std::string> line = ReadLine(editor.output.Get()))
    {
        if (ready == 0 && *line == ReadyEvent)
            ready = Now();
    }
    DWORD status = 1;
    if (WaitForSingleObject(editor.process.Get(), QuitLimitMs) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(editor.process.Get(), &status) || status != 0 || ready == 0)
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
