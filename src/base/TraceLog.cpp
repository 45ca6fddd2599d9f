#include "base/TraceLog.h"

#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/HostFacts.h"
#include "base/QueryValues.h"
#include "win/Handle.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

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

// Whether the marker that switches the log on is there. Support may add or remove it in a running editor, so it is
// followed from line to line; but a large download writes lines faster than the file system answers, so the marker
// is looked for again only when a name in the log's folder has changed since.
class LogMarker
{
public:
    bool IsThere(const std::wstring& folder)
    {
        const std::scoped_lock lock(m_mutex);
        if (folder != m_folder)
        {
            m_folder = folder;
            m_changes.Reset(FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME));
            m_there = PathExists(folder + L"log.lib");
        }
        else if (!m_changes || WaitForSingleObject(m_changes.Get(), 0) == WAIT_OBJECT_0)
        {
            // Armed again first, so that a change while the marker is looked for is not missed.
            if (m_changes && !FindNextChangeNotification(m_changes.Get()))
                m_changes.Reset();
            m_there = PathExists(folder + L"log.lib");
        }
        return m_there;
    }

private:
    std::mutex m_mutex;
    std::wstring m_folder;
    UniqueHandle<HANDLE, FindCloseChangeNotification> m_changes;
    bool m_there = false;
};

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

const std::wstring* TraceDetail::FolderIfOn()
{
    // Every line follows the marker, so that support can switch the log on in a running editor.
    static LogMarker marker;
    const std::wstring& folder = LogFolder();
    return marker.IsThere(folder) ? &folder : nullptr;
}

void TraceDetail::WriteLine(const std::wstring& folder, std::string_view format,
                            std::initializer_list<std::string> values)
{
    const std::string text = BlankSecrets(Fill(format, values));
    const std::scoped_lock lock(g_fileMutex);
    AppendToFile(folder + L"VeltraPlugLOG.txt", WithCrLf(TimeStamp() + text + '\n'));
}
