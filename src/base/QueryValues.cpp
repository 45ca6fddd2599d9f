#include "base/QueryValues.h"

#include "base/Encoding.h"
#include "base/Text.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::array<std::string_view, 3> SecretParameters = {"access_token", "access-token", "ticket"};

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

std::wstring EncodeQueryValue(std::wstring_view value)
{
    return Utf8ToWideString(UrlEncode(WideToUtf8String(value)));
}

std::wstring DecodeQueryValue(std::wstring_view text)
{
    const std::string encoded = WideToUtf8String(text);
    std::string bytes;
    for (size_t i = 0; i < encoded.size(); ++i)
    {
        const bool isEscape = encoded[i] == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
                              HexValue(encoded[i + 2]) >= 0;
        if (isEscape)
        {
            bytes += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
        }
        else
            bytes += encoded[i] == '+' ? ' ' : encoded[i];
    }
    return Utf8ToWideString(bytes);
}

std::wstring_view WithoutFragment(std::wstring_view address)
{
    return address.substr(0, address.find(L'#'));
}

std::wstring FillAddressTemplate(std::wstring_view address, std::initializer_list<std::wstring_view> values)
{
    return FillPlaceholders(address, values, EncodeQueryValue);
}

std::wstring AddQueryParameter(std::wstring_view address, std::wstring_view key, std::wstring_view value)
{
    const std::wstring_view beforeFragment = WithoutFragment(address);
    std::wstring result(beforeFragment);
    if (result.find(L'?') == result.npos)
        result += L'?';
    else if (!result.ends_with(L'?') && !result.ends_with(L'&'))
        result += L'&';
    result.append(key).append(1, L'=').append(EncodeQueryValue(value));
    return result.append(address.substr(beforeFragment.size()));
}

bool IsSecretParameter(std::string_view name)
{
    return std::ranges::any_of(SecretParameters, [&](std::string_view secret) {
        return secret.size() == name.size() &&
               std::ranges::equal(secret, name, [](char a, char b) { return a == LowerAscii(b); });
    });
}

bool IsSecretParameter(std::wstring_view name)
{
    return std::ranges::all_of(name, [](wchar_t c) { return c < 0x80; }) && IsSecretParameter(WideToUtf8String(name));
}
