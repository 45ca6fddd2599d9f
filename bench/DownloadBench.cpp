#include "base/Files.h"
#include "base/Text.h"
#include "bench/BareDownload.h"
#include "bench/FileServer.h"
#include "bench/LoadedPlugin.h"
#include "bench/Measurements.h"
#include "core/GlobalHandler.h"
#include "download/DownloadListWindow.h"
#include "download/DownloadTask.h"
#include "win/Handle.h"
#include "win/Module.h"

#include <array>
#include <functional>
#include <numeric>

namespace
{
// One file's time strays by a tenth or more, whichever side downloads it, so the figures count many shorter files; a
// multiple of the three sides, so that each comes first as often.
constexpr size_t Rounds = 48;
constexpr double MiB = 1 << 20;
constexpr double SampleInterval = 0.02; // seconds
// The task tells the download list of its progress and of its end, so the pump may wait for that.
constexpr DWORD ProgressWaitMs = 100;

// The committed private memory, added up region by region. The process's own counters come from the host system
// here, which does not see what the emulated process commits.
size_t PrivateBytes()
{
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (auto* address = static_cast<const char*>(nullptr);
         VirtualQuery(address, &region, sizeof(region)) == sizeof(region); address += region.RegionSize)
    {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            total += region.RegionSize;
    }
    return total;
}

std::uint64_t FileSizeOf(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

struct Sample
{
    double seconds = 0;
    double growthMiB = 0; // of the private bytes, from the start to the highest point seen
};

// What a run of the plug-in's download watches besides its end: only the time, while the pump waits for the task's
// messages as an editor's own loop does; or also the memory, looked at every 20 ms, at a cost of its own.
enum class Watch
{
    Time,
    Memory,
};

// The plug-in's task as the download list restarts it, its name, place and size known; it writes the same file as the
// bare loop.
Sample PluginDownload(LoadedPlugin& plugin, const std::wstring& link, const std::wstring& path, std::uint32_t size,
                      Watch watch)
{
    CDownloadPDF task(link, DownloadState::NotStarted);
    DownloadFileInfo info = task.GetFileInfo();
    info.FileName = GetFileNameFromPath(path);
    info.FileFolder = path.substr(0, path.rfind(L'\\'));
    info.FilePath = path;
    info.FileSize = size;
    task.SetFileInfo(info);

    const size_t before = PrivateBytes();
    size_t highest = before;
    const double start = Now();
    if (!task.Begin(true) || !task.Download(nullptr, nullptr, nullptr))
        sandbox::Fault("the download did not start");
    double nextSample = 0;
    const bool finished = plugin.PumpUntil(
        [&] {
            if (const double now = Now(); watch == Watch::Memory && now >= nextSample)
            {
                highest = std::max(highest, PrivateBytes());
                nextSample = now + SampleInterval;
            }
            return task.GetState() == DownloadState::Finished;
        },
        watch == Watch::Memory ? 1 : ProgressWaitMs);
    const double seconds = Now() - start;
    if (!finished || FileSizeOf(path) != size)
        sandbox::Fault(task.GetState() == DownloadState::NotStarted ? "the plug-in's download gave up"
                                                                    : "the plug-in's download took too long");
    return {seconds, static_cast<double>(highest - before) / MiB};
}

// Removes the file that the last side wrote, once what it left for the disk to write has been written: the
// synchronous loop does not wait for that, and the next side would otherwise pay for it.
void RemoveSettled(const std::wstring& path)
{
    if (const UniqueKernelHandle file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        file)
        FlushFileBuffers(file.Get());
    DeleteFileW(path.c_str());
}

double TimeBareDownload(std::uint64_t (*download)(const std::wstring&, const std::wstring&), const std::wstring& link,
                        const std::wstring& path)
{
    RemoveSettled(path);
    const double start = Now();
    if (download(link, path) != LargeFileSize)
        sandbox::Fault("the bare download did not finish");
    return Now() - start;
}
} // namespace

void MeasureDownload()
{
    LoadedPlugin plugin;
    CGlobalHandler::GetInstance().BuildJsonRequestHeaders();
    // The download list's window, which hears of progress.
    const HWND listWindow = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    SetDownloadListWindow(listWindow);

    const FileServerProcess server;
    const std::wstring link = server.LargeFile();
    const std::wstring folder = GetExecutableFolder() + L"\\downloads";
    CreateDirectoryPath(folder);
    const std::wstring path = folder + L"\\large.pdf";

    // What each side sets up once in a process, the library's threads and ours, is no part of a download's cost.
    const std::wstring small = server.SmallFile();
    DeleteFileW(path.c_str());
    PluginDownload(plugin, small, path, SmallFileSize, Watch::Time);
    DeleteFileW(path.c_str());
    if (BareAsyncDownload(small, path) != SmallFileSize || BareDownload(small, path) != SmallFileSize)
        sandbox::Fault("the bare downloads did not finish");

    std::vector<double> ours, shaped, plain;
    const std::array<std::function<void()>, 3> sides{
        [&] {
            RemoveSettled(path);
            ours.push_back(PluginDownload(plugin, link, path, LargeFileSize, Watch::Time).seconds);
        },
        [&] { shaped.push_back(TimeBareDownload(BareAsyncDownload, link, path)); },
        [&] { plain.push_back(TimeBareDownload(BareDownload, link, path)); }};
    for (size_t round = 0; round < Rounds; ++round)
    {
        // Each side comes first in one round, so that none always writes after another's file was just removed.
        for (size_t side = 0; side < sides.size(); ++side)
            sides[(round + side) % sides.size()]();
        Progress("download round %d: %.2f s through the task, %.2f s in the bare loop of its shape, %.2f s in the "
                 "synchronous one",
                 static_cast<int>(round) + 1, ours.back(), shaped.back(), plain.back());
    }
    // The memory apart, because looking at it takes time.
    RemoveSettled(path);
    const double growth = PluginDownload(plugin, link, path, LargeFileSize, Watch::Memory).growthMiB;
    Progress("download memory: %.1f MiB more at the highest", growth);
    DeleteFileW(path.c_str());
    SetDownloadListWindow(nullptr);
    DestroyWindow(listWindow);

    // Rates over all rounds, the same bytes for each side, so the shorter time is the higher figure.
    const auto total = [](const std::vector<double>& seconds) {
        return std::accumulate(seconds.begin(), seconds.end(), 0.0);
    };
    PrintFigure("download", total(shaped) / total(ours));
    PrintFigure("download-64k", total(plain) / total(ours));
    PrintFigure("download-mib", growth);
}
