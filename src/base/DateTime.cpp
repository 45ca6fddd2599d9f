#include "base/DateTime.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cwchar>

namespace
{
constexpr std::string_view Digits = "0123456789";

DateTimeRec FromSystemTime(const SYSTEMTIME& time)
{
    const auto byte = [](WORD value) { return static_cast<std::uint8_t>(value); };
    return {time.wYear, byte(time.wMonth), byte(time.wDay), byte(time.wHour), byte(time.wMinute), byte(time.wSecond)};
}

// Takes up to `count` digits from the front of the text into the field. True when it got all of them.
template <typename Field>
bool TakeDigits(std::string_view& text, size_t count, Field& field)
{
    const size_t taken = std::min({count, text.size(), text.find_first_not_of(Digits)});
    field = 0;
    for (const char digit : text.substr(0, taken))
        field = static_cast<Field>(field * 10 + (digit - '0'));
    text.remove_prefix(taken);
    return taken == count;
}

// The same behind whatever stands before the next digit. Without a digit the field stays as it is.
template <typename Field>
bool TakeField(std::string_view& text, size_t count, Field& field)
{
    const size_t start = text.find_first_of(Digits);
    if (start == text.npos)
        return false;
    text.remove_prefix(start);
    return TakeDigits(text, count, field);
}

void TakeZone(std::string_view text, DateTimeRec& dateTime)
{
    const bool west = text.starts_with('-');
    if (!west && !text.starts_with('+'))
        return;
    text.remove_prefix(1);

    const bool hasWholeHour = TakeDigits(text, 2, dateTime.zoneHour);
    if (west)
        dateTime.zoneHour = static_cast<std::int8_t>(-dateTime.zoneHour);
    if (hasWholeHour && text.starts_with('\''))
    {
        text.remove_prefix(1);
        TakeDigits(text, 2, dateTime.zoneMinute);
    }
}
} // namespace

std::wstring GetCurrentUtcTimeText()
{
    SYSTEMTIME now;
    GetSystemTime(&now);
    return FormatDateTime(FromSystemTime(now));
}

DateTimeRec GetCurrentDateTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);
    const long minutesEast = -(zone.Bias + zone.StandardBias);

    DateTimeRec dateTime = FromSystemTime(now);
    dateTime.zoneHour = static_cast<std::int8_t>(minutesEast / 60);
    dateTime.zoneMinute = static_cast<std::uint8_t>(std::abs(minutesEast) % 60);
    return dateTime;
}

void ParseDateTime(DateTimeRec& dateTime, std::string_view pdfDate)
{
    if (!TakeField(pdfDate, 4, dateTime.year))
        return;
    for (std::uint8_t* field : {&dateTime.month, &dateTime.day, &dateTime.hour, &dateTime.minute, &dateTime.second})
    {
        if (!TakeField(pdfDate, 2, *field))
            return;
    }
    TakeZone(pdfDate, dateTime);
}

std::wstring FormatDateTime(const DateTimeRec& dateTime)
{
    std::array<wchar_t, 32> text{};
    std::swprintf(text.data(), text.size(), L"%04d-%02d-%02d %02d:%02d:%02d", dateTime.year, dateTime.month,
                  dateTime.day, dateTime.hour, dateTime.minute, dateTime.second);
    return text.data();
}
