#include "base/Text.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
namespace
{
template <typename Char>
std::basic_string<Char> Counted(const Char* text, int length)
{
    return length < 0 ? std::basic_string<Char>(text) : std::basic_string<Char>(text, static_cast<size_t>(length));
}
} // namespace

void ServeStrings(HostTables& tables)
{
    tables.Serve(HostByteStringNew, "HostByteStringNew", [] { return Give<ByteString>(); });
    tables.Serve(HostByteStringNewFromBuffer, "HostByteStringNewFromBuffer",
                 [](const char* bytes, int length) { return Give<ByteString>(Counted(bytes, length)); });
    tables.Serve(HostByteStringDestroy, "HostByteStringDestroy", Release);
    tables.Serve(HostByteStringGetLength, "HostByteStringGetLength",
                 [](ByteString string) { return static_cast<int>(ObjectOf(string).size()); });
    tables.Serve(HostByteStringCStr, "HostByteStringCStr", [](ByteString string) { return ObjectOf(string).c_str(); });
    tables.Serve(HostByteStringSetText, "HostByteStringSetText",
                 [](ByteString string, const char* text) { ObjectOf(string) = text; });
    tables.Serve(HostByteStringSetFromWideText, "HostByteStringSetFromWideText",
                 [](const wchar_t* text, int length, ByteString* out) {
                     ObjectOf(*out) = WideToUtf8String(Counted(text, length));
                 });
    tables.Serve(HostByteStringFromWideString, "HostByteStringFromWideString",
                 [](WideString string, ByteString* out) { ObjectOf(*out) = WideToUtf8String(ObjectOf(string)); });

    tables.Serve(HostWideStringNew, "HostWideStringNew", [] { return Give<WideString>(); });
    tables.Serve(HostWideStringNewFromText, "HostWideStringNewFromText",
                 [](const wchar_t* text, int length) { return Give<WideString>(Counted(text, length)); });
    tables.Serve(HostWideStringDestroy, "HostWideStringDestroy", Release);
    tables.Serve(HostWideStringCStr, "HostWideStringCStr", [](WideString string) { return ObjectOf(string).c_str(); });
    tables.Serve(HostWideStringSetText, "HostWideStringSetText",
                 [](WideString string, const wchar_t* text) { ObjectOf(string) = text; });
    tables.Serve(HostWideStringFromByteString, "HostWideStringFromByteString",
                 [](ByteString string, WideString* out) { ObjectOf(*out) = Utf8ToWideString(ObjectOf(string)); });

    tables.Serve(HostByteStringArrayNew, "HostByteStringArrayNew", [] { return Give<ByteStringArray>(); });
    tables.Serve(
        HostByteStringArrayAdd, "HostByteStringArrayAdd",
        [](ByteStringArray array, const char* text, int length) { ObjectOf(array).push_back(Counted(text, length)); });
    tables.Serve(HostByteStringArrayDestroy, "HostByteStringArrayDestroy", Release);
    tables.Serve(HostWideStringArrayNew, "HostWideStringArrayNew", [] { return Give<WideStringArray>(); });
    tables.Serve(HostWideStringArrayAdd, "HostWideStringArrayAdd",
                 [](WideStringArray array, const wchar_t* text, int length) {
                     ObjectOf(array).push_back(Counted(text, length));
                 });
    tables.Serve(HostWideStringArrayDestroy, "HostWideStringArrayDestroy", Release);
}
} // namespace sandbox
