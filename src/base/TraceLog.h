// The trace log: time-stamped lines from any thread, written while a file "log.lib" lies in the log folder.
//
//     TraceLogA("CGlobalHandler::DoInitApi Domain=[%s], ErrorCode=[%d]", domain, code);
//
// The format is a literal whose "%s" and "%d" take narrow texts, wide texts and integers, so text from outside can
// never become a format. Tokens and tickets in addresses are blanked, and a call never fails.
#pragma once

#include "base/Text.h"

#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace TraceDetail
{
template <typename Char>
constexpr size_t FindPlace(std::basic_string_view<Char> format, size_t start = 0)
{
    for (size_t i = start; i + 1 < format.size(); ++i)
    {
        if (format[i] == '%' && (format[i + 1] == 's' || format[i + 1] == 'd'))
            return i;
    }
    return format.npos;
}

void FormatDoesNotMatchItsValues(); // not defined: a format that reaches it does not compile

template <typename Char, size_t ValueCount>
struct Format
{
    consteval Format(const Char* literal) : text(literal)
    {
        size_t places = 0;
        for (size_t i = FindPlace(text); i != text.npos; i = FindPlace(text, i + 2))
            ++places;
        if (places != ValueCount)
            FormatDoesNotMatchItsValues();
    }

    std::basic_string_view<Char> text;
};

inline std::string ToUtf8(std::string_view text)
{
    return std::string(text);
}

inline std::string ToUtf8(std::wstring_view text)
{
    return WideToUtf8String(text);
}

template <std::integral Number>
std::string ToUtf8(Number number)
{
    return std::to_string(number);
}

// The folder that the lines go to while the log is on; nothing while it is off.
std::optional<std::wstring> FolderIfOn();

void WriteLine(const std::wstring& folder, std::string_view format, std::initializer_list<std::string> values);

template <typename FormatText, typename... Values>
void Trace(FormatText format, const Values&... values) noexcept
{
    try
    {
        // The log is off for most users, and a large download writes two lines for every block, so nothing is
        // converted before the marker has been looked for.
        if (const std::optional<std::wstring> folder = FolderIfOn())
            WriteLine(*folder, ToUtf8(format), {ToUtf8(values)...});
    }
    catch (...)
    {
        // No step fails because of a log.
    }
}
} // namespace TraceDetail

// From the first to the second, a thread of the log's follows the marker, so that a line with the log off costs no call
// to the system; outside them, every line looks for the marker itself. The plug-in's initialisation starts it and its
// unload ends it.
void StartTraceLog();
void EndTraceLog();

template <typename... Values>
void TraceLogA(TraceDetail::Format<char, sizeof...(Values)> format, const Values&... values) noexcept
{
    TraceDetail::Trace(format.text, values...);
}

template <typename... Values>
void TraceLogW(TraceDetail::Format<wchar_t, sizeof...(Values)> format, const Values&... values) noexcept
{
    TraceDetail::Trace(format.text, values...);
}
