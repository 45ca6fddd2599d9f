// JSON on top of jsoncpp. All JSON that we read comes from outside, so nothing here throws over what a value holds: a
// value of the wrong type reads as absent. Use these in place of the accessors of Json::Value, which do throw.
#pragma once

#include <json/value.h>

#include <optional>
#include <string>
#include <string_view>

// Reads the first value of the text; comments are allowed. Null when it does not parse or is nested too deeply.
Json::Value ParseJson(std::string_view text);

// Both write UTF-8, members in sorted order and one newline at the end.
std::string WriteCompactJson(const Json::Value& value);
std::string WriteStyledJson(const Json::Value& value);

Json::Value JsonString(std::wstring_view text);

// Null when there is no such member, or when `object` is no object.
const Json::Value& FindMember(const Json::Value& object, std::string_view key);

// The member to write to, which is added when it is missing. A value that is no object first becomes an empty one.
Json::Value& Member(Json::Value& object, std::wstring_view key);

// A string, a number or a boolean.
bool IsScalar(const Json::Value& value);

// A number reads as its decimal text (a real with six significant digits), a boolean as "true" or "false", and null,
// an array and an object as an empty text.
std::string asString(const Json::Value& value);
std::wstring asWString(const Json::Value& value);

// The same for a member, but nothing when it is absent, null, an array or an object.
std::optional<std::wstring> FindText(const Json::Value& object, std::string_view key);

// A string reads as the number with which it begins. What is no number, or does not fit, reads as 0.
int asInt(const Json::Value& value);
double asDouble(const Json::Value& value);
