#include "base/TraceLog.h"

#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/HostFacts.h"
#include "base/QueryValues.h"
#include "win/Handle.h"
#include "win/Thread.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>

namespace
{
std::mutex g_fileMutex; // not every file system appends atomically

std::string TimeStamp()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "[%d-%d-%d %02u:%02u:%02u:%d]", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond, now.wMilliseconds);
    return text.data();
}

std::string Fill(std::string_view format, std::initializer_list<std::string> values)
{
    std::string text;
    for (const std::string& value : values)
    {
        const size_t place = TraceDetail::FindPlace(format);
        text.append(format.substr(0, place)).append(value);
        format.remove_prefix(place + 2);
    }
    return text.append(format);
}

// A secret's name is what stands before an "=" back to the start of its parameter; its value ends with the parameter,
// or with the fragment, the JSON string or the bracket in which the address stands.
std::string BlankSecrets(std::string text)
{
    constexpr std::string_view nameEnds = "?&;\"'[( \r\n";
    for (size_t equals = text.find('='); equals != text.npos; equals = text.find('=', equals + 1))
    {
        const size_t nameStart = text.find_last_of(nameEnds, equals) + 1;
        if (!IsSecretParameter(std::string_view(text).substr(nameStart, equals - nameStart)))
            continue;
        const size_t valueStart = equals + 1;
        text.erase(valueStart, std::min(text.find_first_of("&#\"] \r\n", valueStart), text.size()) - valueStart);
    }
    return text;
}

// Asked of the shell and made once for each product, because doing so at every line made the lines of a download's
// every block cost more than the block itself. The host may tell its name only after the first lines.
const std::wstring& LogFolder()
{
    if (IsLumora())
    {
        static const std::wstring lumora = GetLogFolder();
        return lumora;
    }
    static const std::wstring other = GetLogFolder();
    return other;
}

// The marker that switches the log on, followed while the log's owner runs. Support may add or remove it in a running
// editor, and a large download writes two lines a block, so a thread of the log's waits for the folder's names to
// change and keeps the answer in a flag: a line reads the flag rather than asking the system.
struct MarkerWatch
{
    std::wstring folder;
    UniqueKernelHandle stop{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    UniqueHandle<HANDLE, FindCloseChangeNotification> changes;
    std::atomic<bool> there = false;
};

std::atomic<std::shared_ptr<MarkerWatch>> g_watch; // null while nobody follows the marker

bool MarkerIsThere(const std::wstring& folder)
{
    return PathExists(folder + L"log.lib");
}

void FollowMarker(const std::shared_ptr<MarkerWatch>& watch)
{
    const std::array events{watch->stop.Get(), watch->changes.Get()};
    while (WaitForMultipleObjects(events.size(), events.data(), FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
    {
        // Armed again first, so that a change while the marker is looked for is not missed.
        if (!FindNextChangeNotification(watch->changes.Get()))
            break;
        watch->there = MarkerIsThere(watch->folder);
    }
    // A watch that failed leaves the lines to look for the marker themselves.
    std::shared_ptr<MarkerWatch> current = watch;
    g_watch.compare_exchange_strong(current, nullptr);
}

std::string WithCrLf(std::string_view text)
{
    std::string result;
    for (const char c : text)
    {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}
} // namespace

std::optional<std::wstring> TraceDetail::FolderIfOn()
{
    // While the plug-in runs, the folder is the one that its start found: the host has told its name by then, and
    // asking it again at every line would cost a large download more than its blocks.
    if (const std::shared_ptr<MarkerWatch> watch = g_watch.load())
        return watch->there ? std::optional(watch->folder) : std::nullopt;
    const std::wstring& folder = LogFolder();
    return MarkerIsThere(folder) ? std::optional(folder) : std::nullopt;
}

void StartTraceLog()
{
    auto watch = std::make_shared<MarkerWatch>();
    watch->folder = LogFolder();
    watch->changes.Reset(FindFirstChangeNotificationW(watch->folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME));
    if (!watch->stop || !watch->changes)
        return;
    watch->there = MarkerIsThere(watch->folder);
    if (StartThread([watch] { FollowMarker(watch); }))
        g_watch.store(std::move(watch));
}

void EndTraceLog()
{
    // The thread is not waited for: it ends on its own, and keeps our code loaded until then.
    if (const std::shared_ptr<MarkerWatch> watch = g_watch.exchange(nullptr))
        SetEvent(watch->stop.Get());
}

void TraceDetail::WriteLine(const std::wstring& folder, std::string_view format,
                            std::initializer_list<std::string> values)
{
    const std::string text = BlankSecrets(Fill(format, values));
    const std::scoped_lock lock(g_fileMutex);
    AppendToFile(folder + L"VeltraPlugLOG.txt", WithCrLf(TimeStamp() + text + '\n'));
}
