#include "base/DateTime.h"
#include "tests/support/HostTest.h"

#include <ctime>

TEST(DateTime, APdfDateOverwritesTheFieldsThatItReaches)
{
    const std::pair<const char*, DateTimeRec> cases[] = {
        {"D:20240305080703+08'00'", {2024, 3, 5, 8, 7, 3, 8, 0}},
        {"D:20240305080703-05'30'", {2024, 3, 5, 8, 7, 3, -5, 30}},
        {"D:20240305080703-5'30'", {2024, 3, 5, 8, 7, 3, -5, 45}},
        {"D:20240305080703+", {2024, 3, 5, 8, 7, 3, 0, 45}},
        {"D:20240305080703Z", {2024, 3, 5, 8, 7, 3, 2, 45}},
        {"D:2024-03-05 08:07:03", {2024, 3, 5, 8, 7, 3, 2, 45}},
        {"D:20240305", {2024, 3, 5, 23, 58, 59, 2, 45}},
        {"D:20241", {2024, 1, 31, 23, 58, 59, 2, 45}},
        {"D:2024-", {2024, 12, 31, 23, 58, 59, 2, 45}},
        {"D:98-03", {98, 12, 31, 23, 58, 59, 2, 45}},
        {"yesterday", {1999, 12, 31, 23, 58, 59, 2, 45}},
        {"", {1999, 12, 31, 23, 58, 59, 2, 45}},
    };
    for (const auto& [text, expected] : cases)
    {
        DateTimeRec date{1999, 12, 31, 23, 58, 59, 2, 45};
        ParseDateTime(date, text);
        EXPECT_EQ(date, expected) << text;
    }
    EXPECT_EQ(FormatDateTime({98, 3, 5, 8, 7, 3, 8, 0}), L"0098-03-05 08:07:03");
}

// The tests run in a zone five and a half hours east (CMakePresets.json).
TEST(DateTime, TheClockIsReadInUtcAndInTheLocalZone)
{
    const auto utcText = [](std::time_t offset) {
        const std::time_t time = std::time(nullptr) + offset;
        wchar_t text[32];
        std::wcsftime(text, std::size(text), L"%Y-%m-%d %H:%M:%S", std::gmtime(&time));
        return std::wstring(text);
    };
    const auto isAround = [&](std::time_t offset) {
        return AllOf(testing::Ge(utcText(offset - 60)), testing::Le(utcText(offset + 60)));
    };

    EXPECT_THAT(GetCurrentUtcTimeText(), isAround(0));
    const DateTimeRec local = GetCurrentDateTime();
    EXPECT_THAT(FormatDateTime(local), isAround(330 * 60));
    EXPECT_EQ(std::pair(+local.zoneHour, +local.zoneMinute), std::pair(5, 30));
}
