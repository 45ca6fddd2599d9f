// Damaged outside input fed to the readers of base: each case must read as something sane, never trap or throw.
#include "base/DateTime.h"
#include "base/HistoryCipher.h"
#include "base/Json.h"
#include "tests/support/HostTest.h"
#include "tests/support/Mutations.h"

#include <cstdlib>

namespace
{
TEST(BaseMutations, ADamagedPdfDateGivesFieldsInRangeOfTheirKind)
{
    mutations::Mutator mutator("D:20240305080703+08'00'");
    for (const std::string& text : mutator.Take(400))
    {
        DateTimeRec date{1999, 12, 31, 23, 58, 59, 2, 45};
        ParseDateTime(date, text);
        // Each field takes at most its own count of digits.
        EXPECT_LE(date.year, 9999) << text;
        EXPECT_LE(date.month, 99) << text;
        EXPECT_LE(date.second, 99) << text;
        EXPECT_LE(std::abs(date.zoneHour), 99) << text;
        EXPECT_LE(date.zoneMinute, 99) << text;
        EXPECT_EQ(FormatDateTime(date).size(), 19u) << text;
    }
}

TEST(BaseMutations, ADamagedStoredHistoryReadsAsTextOrNothing)
{
    const std::string stored = AESEncryptString(R"({"historyInfo":"[]","md5":"abc"})");
    mutations::Mutator mutator(stored);
    for (const std::string& text : mutator.Take(300))
    {
        const std::string plain = AESDecryptString(text);
        EXPECT_EQ(plain.find('\0'), plain.npos);
    }
}

TEST(BaseMutations, DamagedJsonParsesOrReadsAsNullAndItsValuesReadWithoutThrowing)
{
    mutations::Mutator mutator(
        R"({"appId":"a","count":12,"size":-3,"ratio":0.5,"list":[1,"2",{"x":true}],"name":"é","ok":false})");
    for (const std::string& text : mutator.Take(400))
    {
        const Json::Value value = ParseJson(text);
        for (const char* key : {"appId", "count", "size", "ratio", "list", "name", "ok"})
        {
            const Json::Value& member = FindMember(value, key);
            static_cast<void>(asString(member));
            static_cast<void>(asWString(member));
            static_cast<void>(asInt(member));
            static_cast<void>(asDouble(member));
            static_cast<void>(FindText(value, key));
        }
        static_cast<void>(WriteCompactJson(value));
    }
}
} // namespace
