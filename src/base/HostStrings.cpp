#include "base/HostStrings.h"

#include "base/Text.h"

std::string TextOf(ByteString string)
{
    const int length = string ? HostByteStringGetLength(string) : 0;
    const char* const bytes = length > 0 ? HostByteStringCStr(string) : nullptr;
    return bytes ? std::string(bytes, static_cast<size_t>(length)) : std::string();
}

std::wstring TextOf(WideString string)
{
    return TextOrEmpty(string ? HostWideStringCStr(string) : nullptr);
}

void Answer(ByteString* out, const std::string& text)
{
    if (out && *out)
        HostByteStringSetText(*out, text.c_str());
}

void Answer(ByteString* out, const std::wstring& text)
{
    if (out && *out)
        HostByteStringSetFromWideText(text.c_str(), static_cast<int>(text.size()), out);
}

void Answer(WideString* out, const std::wstring& text)
{
    if (out && *out)
        HostWideStringSetText(*out, text.c_str());
}

CHostByteString::CHostByteString() : UniqueHandle(HostByteStringNew()) {}

CHostByteString::CHostByteString(std::string_view bytes)
    : UniqueHandle(HostByteStringNewFromBuffer(bytes.empty() ? "" : bytes.data(), static_cast<int>(bytes.size())))
{
}

CHostWideString::CHostWideString() : UniqueHandle(HostWideStringNew()) {}

CHostWideString::CHostWideString(const std::wstring& text) : UniqueHandle(HostWideStringNewFromText(text.c_str(), -1))
{
}

std::wstring HostBytesToWide(std::string_view bytes)
{
    return AskText(HostWideStringFromByteString, CHostByteString(bytes).Get());
}

std::string WideToHostBytes(const std::wstring& text)
{
    return AskBytes(HostByteStringFromWideString, CHostWideString(text).Get());
}
