#include "base/Json.h"

#include "base/Text.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace
{
// The reader recurses, on whichever of the host's threads calls it.
constexpr int MaxNesting = 100;

std::string WriteJson(const Json::Value& value, const char* indentation)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = indentation;
    builder["commentStyle"] = "None";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value) + '\n';
}
} // namespace

Json::Value ParseJson(std::string_view text)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowTrailingCommas"] = false;
    builder["stackLimit"] = MaxNesting;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try
    {
        Json::Value root;
        if (!text.empty() && reader->parse(text.data(), text.data() + text.size(), &root, nullptr))
            return root;
    }
    catch (const Json::Exception&)
    {
        // This is how the reader reports the nesting limit.
    }
    return {};
}

std::string WriteCompactJson(const Json::Value& value)
{
    return WriteJson(value, "");
}

std::string WriteStyledJson(const Json::Value& value)
{
    return WriteJson(value, "   ");
}

Json::Value JsonString(std::wstring_view text)
{
    return WideToUtf8String(text);
}

const Json::Value& FindMember(const Json::Value& object, std::string_view key)
{
    const Json::Value* member = object.isObject() ? object.find(key.data(), key.data() + key.size()) : nullptr;
    return member ? *member : Json::Value::nullSingleton();
}

Json::Value& Member(Json::Value& object, std::wstring_view key)
{
    if (!object.isObject())
        object = Json::objectValue;
    return object[WideToUtf8String(key)];
}

bool IsScalar(const Json::Value& value)
{
    return !value.isNull() && !value.isArray() && !value.isObject();
}

std::string asString(const Json::Value& value)
{
    if (value.type() == Json::realValue)
        return (std::ostringstream() << value.asDouble()).str();
    return IsScalar(value) ? value.asString() : std::string();
}

std::wstring asWString(const Json::Value& value)
{
    return Utf8ToWideString(asString(value));
}

std::optional<std::wstring> FindText(const Json::Value& object, std::string_view key)
{
    const Json::Value& member = FindMember(object, key);
    return IsScalar(member) ? std::optional(asWString(member)) : std::nullopt;
}

int asInt(const Json::Value& value)
{
    if (value.isString())
        return LeadingNumber(value.asString());
    return value.isConvertibleTo(Json::intValue) ? value.asInt() : 0;
}

double asDouble(const Json::Value& value)
{
    if (value.isString())
    {
        errno = 0;
        const double number = std::strtod(value.asString().c_str(), nullptr);
        return errno == ERANGE ? 0.0 : number;
    }
    return IsScalar(value) ? value.asDouble() : 0.0;
}
