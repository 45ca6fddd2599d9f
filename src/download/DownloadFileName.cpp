#include "download/DownloadFileName.h"

#include "base/Text.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cwctype>
#include <vector>

namespace
{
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
struct HeaderParameter
{
    std::wstring name;
    std::wstring value;
    bool quoted;
};

std::wstring_view Trimmed(std::wstring_view text)
{
    const size_t start = text.find_first_not_of(L" \t\r");
    if (start == text.npos)
        return {};
    return text.substr(start, text.find_last_not_of(L" \t\r") - start + 1);
}

// The value of the first header of that name, in any letter case, without the white space around it.
std::optional<std::wstring_view> FindHeader(std::wstring_view rawHeaders, std::wstring_view name)
{
    for (size_t start = 0; start < rawHeaders.size();)
    {
        const size_t end = std::min(rawHeaders.find(L'\n', start), rawHeaders.size());
        const std::wstring_view line = rawHeaders.substr(start, end - start);
        start = end + 1;
        const size_t colon = line.find(L':');
        if (colon == line.npos || !EqualsIgnoringCase(line.substr(0, colon), name))
            continue;
        return Trimmed(line.substr(colon + 1));
    }
    return std::nullopt;
}

// The parameters behind the first ";", each a token or a quoted string, whose backslash takes the next character as it
// is. A quoted string that does not end leaves out itself and all that follows.
std::vector<HeaderParameter> ReadParameters(std::wstring_view header)
{
    std::vector<HeaderParameter> parameters;
    size_t at = header.find(L';');
    while (at < header.size())
    {
        ++at;
        const size_t nameEnd = std::min(header.find_first_of(L"=;", at), header.size());
        HeaderParameter parameter{std::wstring(Trimmed(header.substr(at, nameEnd - at))), {}, false};
        at = nameEnd;
        if (at < header.size() && header[at] == L'=')
        {
            at = std::min(header.find_first_not_of(L" \t", at + 1), header.size());
            parameter.quoted = at < header.size() && header[at] == L'"';
            if (parameter.quoted)
            {
                for (++at; at < header.size() && header[at] != L'"'; ++at)
                {
                    if (header[at] == L'\\' && at + 1 < header.size())
                        ++at;
                    parameter.value += header[at];
                }
                if (at >= header.size())
                    break;
                at = header.find(L';', at);
            }
            else
            {
                const size_t valueEnd = std::min(header.find(L';', at), header.size());
                parameter.value = Trimmed(header.substr(at, valueEnd - at));
                at = valueEnd;
            }
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

// "UTF-8'language'bytes" or "ISO-8859-1'language'bytes" (RFC 8187), every "%" with two hexadecimal digits. Nothing for
// another character set, or for what does not fit.
std::optional<std::wstring> DecodeExtendedValue(std::wstring_view value)
{
    const size_t charsetEnd = value.find(L'\'');
    const size_t languageEnd = charsetEnd == value.npos ? value.npos : value.find(L'\'', charsetEnd + 1);
    if (languageEnd == value.npos)
        return std::nullopt;
    const std::wstring_view charset = value.substr(0, charsetEnd);
    const bool isUtf8 = EqualsIgnoringCase(charset, L"UTF-8");
    if (!isUtf8 && !EqualsIgnoringCase(charset, L"ISO-8859-1"))
        return std::nullopt;

    const std::string encoded = WideToUtf8String(value.substr(languageEnd + 1));
    std::string bytes;
    for (size_t i = 0; i < encoded.size(); ++i)
    {
        if (encoded[i] != '%')
        {
            bytes += encoded[i];
            continue;
        }
        if (i + 2 >= encoded.size() || HexValue(encoded[i + 1]) < 0 || HexValue(encoded[i + 2]) < 0)
            return std::nullopt;
        bytes += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
        i += 2;
    }
    constexpr UINT Latin1 = 28591;
    return isUtf8 ? Utf8ToWideString(bytes) : MultiByteToWideString(bytes, Latin1);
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
    const std::optional<std::wstring_view> disposition = FindHeader(rawHeaders, L"Content-Disposition");
    if (!disposition)
        return {};
    const std::vector<HeaderParameter> parameters = ReadParameters(*disposition);
    const auto find = [&](std::wstring_view name) {
        const auto found = std::ranges::find_if(
            parameters, [&](const HeaderParameter& parameter) { return EqualsIgnoringCase(parameter.name, name); });
        return found == parameters.end() ? nullptr : &*found;
    };

    // The extended value says what its bytes are, so it is taken first where it can be read.
    if (const HeaderParameter* const extended = find(L"filename*"); extended && !extended->quoted)
    {
        if (const std::optional<std::wstring> name = DecodeExtendedValue(extended->value))
            return MakeSafeFileName(*name);
    }
    const HeaderParameter* const plain = find(L"filename");
    if (!plain || !plain->quoted)
        return {};
    return MakeSafeFileName(Utf8ToWideString(DecodeFileNameBytes(WideToUtf8String(plain->value))));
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
