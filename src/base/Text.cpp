#include "base/Text.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

std::wstring MultiByteToWideString(std::string_view text, UINT codePage)
{
    const auto convert = [&](wchar_t* out, int capacity) {
        return MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), out, capacity);
    };
    const int length = convert(nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    convert(result.data(), length);
    return result;
}

std::string WideToMultiByteString(std::wstring_view text, UINT codePage)
{
    const auto convert = [&](char* out, int capacity) {
        return WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), out, capacity, nullptr,
                                   nullptr);
    };
    const int length = convert(nullptr, 0);
    std::string result(static_cast<size_t>(length), '\0');
    convert(result.data(), length);
    return result;
}

std::wstring Utf8ToWideString(std::string_view text)
{
    return MultiByteToWideString(text, CP_UTF8);
}

std::string WideToUtf8String(std::wstring_view text)
{
    return WideToMultiByteString(text, CP_UTF8);
}

bool EqualsIgnoringCase(std::wstring_view left, std::wstring_view right)
{
    const int length = static_cast<int>(left.size());
    return left.size() == right.size() &&
           (left.empty() || CompareStringOrdinal(left.data(), length, right.data(), length, TRUE) == CSTR_EQUAL);
}

int LeadingNumber(const std::string& text)
{
    // The library clamps a number that does not fit; clamped, it would read as something that was never written.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    return errno == ERANGE || number < INT_MIN || number > INT_MAX ? 0 : static_cast<int>(number);
}

std::wstring FillPlaceholders(std::wstring_view text, std::initializer_list<std::wstring_view> values,
                              std::wstring (*encode)(std::wstring_view))
{
    constexpr std::wstring_view placeholder = L"%s";
    std::wstring result;
    for (const std::wstring_view value : values)
    {
        const size_t place = text.find(placeholder);
        if (place == text.npos)
            break;
        result.append(text.substr(0, place)).append(encode ? encode(value) : std::wstring(value));
        text.remove_prefix(place + placeholder.size());
    }
    return result.append(text);
}
