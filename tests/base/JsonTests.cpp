#include "base/Json.h"
#include "tests/support/HostTest.h"

TEST(Json, EveryKindOfValueReadsAsTextAndAsNumberWithoutThrowing)
{
    const struct
    {
        const char *json, *text;
        int integer;
        double real;
    } cases[] = {
        {"null", "", 0, 0},
        {"true", "true", 1, 1},
        {"-7", "-7", -7, -7},
        {"18446744073709551615", "18446744073709551615", 0, 18446744073709551615.0},
        {"3.0", "3", 3, 3},
        {"-2.75", "-2.75", -2, -2.75},
        {"0.00001", "1e-05", 0, 0.00001},
        {"1234567.0", "1.23457e+06", 1234567, 1234567},
        {"1e20", "1e+20", 0, 1e20},
        {R"(" 12.5px")", " 12.5px", 12, 12.5},
        {R"("px")", "px", 0, 0},
        {R"("99999999999")", "99999999999", 0, 99999999999.0},
        {R"("-2147483649")", "-2147483649", 0, -2147483649.0},
        {R"("-2147483648")", "-2147483648", INT_MIN, -2147483648.0},
        {R"("1e999")", "1e999", 1, 0},
        {"[1]", "", 0, 0},
        {R"({"a": 1})", "", 0, 0},
    };
    for (const auto& expected : cases)
    {
        const Json::Value value = ParseJson(expected.json);
        EXPECT_EQ(asString(value), expected.text) << expected.json;
        EXPECT_EQ(asInt(value), expected.integer) << expected.json;
        EXPECT_DOUBLE_EQ(asDouble(value), expected.real) << expected.json;
    }
}

TEST(Json, AMemberOfTheWrongTypeIsAbsent)
{
    const Json::Value root = ParseJson(R"({"text": "é", "number": 0, "null": null, "list": ["a"], "object": {}})");
    EXPECT_EQ(FindText(root, "text"), L"é");
    EXPECT_EQ(FindText(root, "number"), L"0");
    for (const char* key : {"null", "list", "object", "missing"})
        EXPECT_EQ(FindText(root, key), std::nullopt) << key;
    for (const char* noObject : {"text", "number", "list"})
        EXPECT_TRUE(FindMember(FindMember(root, noObject), "a").isNull()) << noObject;
}

TEST(Json, TakesCommentsAndIgnoresWhatFollowsTheValueButRefusesDamageAndDepth)
{
    EXPECT_EQ(WriteCompactJson(ParseJson("/* c */ {\"a\": 1} // d\n\0\0\0"s)), "{\"a\":1}\n");

    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    for (const std::string& text : {""s, "{\"a\": 1"s, "[1,]"s, "<html>"s, deep})
        EXPECT_TRUE(ParseJson(text).isNull()) << text.substr(0, 20);
}

TEST(Json, WritesUtf8WithSortedMembers)
{
    Json::Value root;
    Member(root, L"ü") = JsonString(L"文\"\\");
    Member(root, L"a");
    EXPECT_EQ(WriteCompactJson(root), "{\"a\":null,\"ü\":\"文\\\"\\\\\"}\n");
    EXPECT_EQ(WriteStyledJson(root), "{\n   \"a\" : null,\n   \"ü\" : \"文\\\"\\\\\"\n}\n");
}
