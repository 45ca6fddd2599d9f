#include "download/DownloadFileName.h"

#include "base/Text.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace
{
constexpr std::wstring_view NameStart = L"filename=\"";
constexpr std::wstring_view ForbiddenInNames = L"<>:\"/\\|?*";
constexpr wchar_t Replacement = L'_';

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Windows opens the device, whatever the extension: "nul.pdf" is no file.
bool IsDeviceName(std::wstring_view name)
{
    std::wstring stem(name.substr(0, name.find(L'.')));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    std::ranges::transform(stem, stem.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    static constexpr std::array<std::wstring_view, 4> Plain = {L"CON", L"PRN", L"AUX", L"NUL"};
    if (std::ranges::find(Plain, stem) != Plain.end())
        return true;
    return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) && stem[3] >= L'0' &&
           stem[3] <= L'9';
}
} // namespace

std::string DecodeFileNameBytes(std::string_view text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '+')
            bytes += ' ';
        else if (text[i] != '%' || i + 1 == text.size())
            bytes += text[i];
        else if (i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0)
        {
            bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        }
    }
    return bytes;
}

std::wstring MakeSafeFileName(std::wstring_view name)
{
    std::wstring safe(name.substr(name.find_last_of(L"/\\") + 1));
    std::ranges::replace_if(
        safe, [](wchar_t c) { return c < L' ' || c == 0x7F || ForbiddenInNames.find(c) != ForbiddenInNames.npos; },
        Replacement);
    while (!safe.empty() && (safe.back() == L'.' || safe.back() == L' '))
        safe.pop_back();
    if (IsDeviceName(safe))
        safe.insert(0, 1, Replacement);
    return safe;
}

std::wstring ReadDownloadFileName(std::wstring_view rawHeaders)
{
    const size_t start = rawHeaders.find(NameStart);
    if (start == rawHeaders.npos)
        return {};
    const size_t valueStart = start + NameStart.size();
    const size_t end = rawHeaders.find(L'"', valueStart);
    if (end == rawHeaders.npos)
        return {};
    const std::string quoted = WideToUtf8String(rawHeaders.substr(valueStart, end - valueStart));
    return MakeSafeFileName(Utf8ToWideString(DecodeFileNameBytes(quoted)));
}

std::optional<std::uint32_t> ReadDownloadLength(std::wstring_view rawHeaders)
{
    constexpr std::wstring_view Name = L"content-length:";
    for (size_t start = 0; start < rawHeaders.size();)
    {
        const size_t end = std::min(rawHeaders.find(L'\n', start), rawHeaders.size());
        std::wstring_view line = rawHeaders.substr(start, end - start);
        start = end + 1;
        if (!EqualsIgnoringCase(line.substr(0, Name.size()), Name))
            continue;

        line.remove_prefix(Name.size());
        line = line.substr(0, line.find_last_not_of(L" \r") + 1);
        line.remove_prefix(std::min(line.find_first_not_of(L' '), line.size()));
        std::uint64_t length = 0;
        for (const wchar_t c : line)
        {
            if (c < L'0' || c > L'9' || length > UINT32_MAX)
                return std::nullopt;
            length = length * 10 + static_cast<std::uint64_t>(c - L'0');
        }
        if (length == 0 || length > UINT32_MAX)
            return std::nullopt;
        return static_cast<std::uint32_t>(length);
    }
    return std::nullopt;
}
