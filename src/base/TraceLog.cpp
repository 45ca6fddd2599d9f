#include "base/TraceLog.h"

#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/HostFacts.h"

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

// A value ends with its query parameter, or with the JSON string or the bracket in which the address stands.
std::string BlankSecrets(std::string text)
{
    for (const std::string_view key : {"access_token=", "access-token=", "ticket="})
    {
        for (size_t start = text.find(key); start != text.npos; start = text.find(key, start))
        {
            start += key.size();
            text.erase(start, std::min(text.find_first_of("&\"] \r\n", start), text.size()) - start);
        }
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

void TraceDetail::WriteLine(std::string_view format, std::initializer_list<std::string> values)
{
    // The marker is looked for at every line, so that support can switch the log on in a running editor.
    const std::wstring& folder = LogFolder();
    if (!PathExists(folder + L"log.lib"))
        return;

    const std::string text = BlankSecrets(Fill(format, values));
    const std::scoped_lock lock(g_fileMutex);
    AppendToFile(folder + L"VeltraPlugLOG.txt", WithCrLf(TimeStamp() + text + '\n'));
}
