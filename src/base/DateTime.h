// The time stamps of the service's records, "2024-03-05 08:07:03", and the dates of PDF documents.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DateTimeRec
{
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
    std::int8_t zoneHour = 0;    // east of UTC is positive
    std::uint8_t zoneMinute = 0; // without a sign

    bool operator==(const DateTimeRec&) const = default;
};

std::wstring GetCurrentUtcTimeText();

// The local time. Its zone is that of standard time, also in summer.
DateTimeRec GetCurrentDateTime();

// Overwrites the fields that a PDF date (D:YYYYMMDDHHmmSS+HH'mm') provides, as far as it goes.
void ParseDateTime(DateTimeRec& dateTime, std::string_view pdfDate);

// The zone is not written.
std::wstring FormatDateTime(const DateTimeRec& dateTime);
