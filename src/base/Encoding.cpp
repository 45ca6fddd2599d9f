#include "base/Encoding.h"

#include <algorithm>
#include <cstdint>

namespace
{
constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr size_t Base64BytesPerLine = 57;

bool IsUrlSafe(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~").find(c) != std::string_view::npos;
}

int HexDigitValue(char c)
{
    const bool isLetter = (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    return (c & 0x0F) + (isLetter ? 9 : 0);
}

void AppendDecodedGroup(std::string& bytes, std::string_view group)
{
    std::uint32_t bits = 0;
    for (size_t i = 0; i < group.size(); ++i)
    {
        if (const size_t value = Base64Alphabet.find(group[i]); value != Base64Alphabet.npos)
            bits |= value << (18 - 6 * i);
    }

    const size_t characters = std::min(group.find('=', 2), group.size());
    const char decoded[] = {static_cast<char>(bits >> 16), static_cast<char>(bits >> 8), static_cast<char>(bits)};
    bytes.append(decoded, characters - 1);
}
} // namespace

std::string UrlEncode(std::string_view bytes)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUrlSafe(c))
            text += c;
        else
            text += {'%', digits[byte / 16], digits[byte % 16]};
    }
    return text;
}

std::string UrlDecode(std::string_view text)
{
    std::string bytes;
    while (!text.empty())
    {
        const bool isEscape = text[0] == '%' && text.size() >= 3;
        bytes += isEscape ? static_cast<char>(HexDigitValue(text[1]) * 16 + HexDigitValue(text[2])) : text[0];
        text.remove_prefix(isEscape ? 3 : 1);
    }
    return bytes;
}

std::string Base64Encode(std::string_view bytes)
{
    std::string text;
    for (size_t start = 0; start < bytes.size(); start += 3)
    {
        const std::string_view group = bytes.substr(start, 3);
        std::uint32_t bits = 0;
        for (size_t i = 0; i < group.size(); ++i)
            bits |= std::uint32_t{static_cast<unsigned char>(group[i])} << (16 - 8 * i);
        for (size_t i = 0; i < 4; ++i)
            text += i <= group.size() ? Base64Alphabet[(bits >> (18 - 6 * i)) & 0x3F] : '=';

        if ((start + group.size()) % Base64BytesPerLine == 0)
            text += "\r\n";
    }
    return text;
}

std::string Base64Decode(std::string_view text)
{
    std::string bytes;
    for (size_t start = text.find_first_of(Base64Alphabet); start != text.npos;
         start = text.find_first_of(Base64Alphabet, start + 4))
        AppendDecodedGroup(bytes, text.substr(start, 4));
    return bytes;
}
