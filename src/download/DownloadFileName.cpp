#include "download/DownloadFileName.h"

#include "base/Text.h"

#include <windows.h>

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

// The Unicode format characters (general category Cf), in UTF-16. They draw nothing, yet a direction override makes
// "report\u202Efdp.exe" show as "reportexe.pdf".
struct CharRange
{
    char32_t first, last;
};
constexpr CharRange FormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool IsFormatCharacter(char32_t c)
{
    return std::ranges::any_of(FormatCharacters,
                               [c](const CharRange& range) { return c >= range.first && c <= range.last; });
}

std::wstring WithoutFormatCharacters(std::wstring_view name)
{
    std::wstring kept;
    for (size_t i = 0; i < name.size(); ++i)
    {
        const bool pair = IS_HIGH_SURROGATE(name[i]) && i + 1 < name.size() && IS_LOW_SURROGATE(name[i + 1]);
        const char32_t c = pair ? 0x10000 + ((name[i] - 0xD800) << 10) + (name[i + 1] - 0xDC00) : name[i];
        if (!IsFormatCharacter(c))
            kept.append(name.substr(i, pair ? 2 : 1));
        if (pair)
            ++i;
    }
    return kept;
}

// Windows opens the device, whatever the extension: "nul.pdf" is no file. It reads the superscript digits of the
// code page as the serial and parallel ports' numbers too.
bool IsDeviceName(std::wstring_view name)
{
    std::wstring stem(name.substr(0, name.find(L'.')));
    while (!stem.empty() && stem.back() == L' ')
        stem.pop_back();
    std::ranges::transform(stem, stem.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    static constexpr std::array<std::wstring_view, 6> Plain = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::ranges::find(Plain, stem) != Plain.end())
        return true;
    constexpr std::wstring_view PortDigits = L"0123456789\u00B9\u00B2\u00B3";
    return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) &&
           PortDigits.find(stem[3]) != PortDigits.npos;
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
    std::wstring safe = WithoutFormatCharacters(name);
    safe.erase(0, safe.find_last_of(L"/\\") + 1);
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
