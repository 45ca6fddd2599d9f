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
    tables.Serve(HostByteStringNew, [] { return Give<ByteString>(); });
    tables.Serve(HostByteStringNewFromBuffer,
                 [](const char* bytes, int length) { return Give<ByteString>(Counted(bytes, length)); });
    tables.Serve(HostByteStringDestroy, Release);
    tables.Serve(HostByteStringGetLength, [](ByteString string) { return static_cast<int>(ObjectOf(string).size()); });
    tables.Serve(HostByteStringCStr, [](ByteString string) { return ObjectOf(string).c_str(); });
    tables.Serve(HostByteStringSetText, [](ByteString string, const char* text) { ObjectOf(string) = text; });
    tables.Serve(HostByteStringSetFromWideText, [](const wchar_t* text, int length, ByteString* out) {
        ObjectOf(*out) = WideToUtf8String(Counted(text, length));
    });
    tables.Serve(HostByteStringFromWideString,
                 [](WideString string, ByteString* out) { ObjectOf(*out) = WideToUtf8String(ObjectOf(string)); });

    tables.Serve(HostWideStringNew, [] { return Give<WideString>(); });
    tables.Serve(HostWideStringNewFromText,
                 [](const wchar_t* text, int length) { return Give<WideString>(Counted(text, length)); });
    tables.Serve(HostWideStringDestroy, Release);
    tables.Serve(HostWideStringCStr, [](WideString string) { return ObjectOf(string).c_str(); });
    tables.Serve(HostWideStringSetText, [](WideString string, const wchar_t* text) { ObjectOf(string) = text; });
    tables.Serve(HostWideStringFromByteString,
                 [](ByteString string, WideString* out) { ObjectOf(*out) = Utf8ToWideString(ObjectOf(string)); });

    tables.Serve(HostByteStringArrayNew, [] { return Give<ByteStringArray>(); });
    tables.Serve(HostByteStringArrayAdd, [](ByteStringArray array, const char* text, int length) {
        ObjectOf(array).push_back(Counted(text, length));
    });
    tables.Serve(HostByteStringArrayDestroy, Release);
    tables.Serve(HostWideStringArrayNew, [] { return Give<WideStringArray>(); });
    tables.Serve(HostWideStringArrayAdd, [](WideStringArray array, const wchar_t* text, int length) {
        ObjectOf(array).push_back(Counted(text, length));
    });
    tables.Serve(HostWideStringArrayDestroy, Release);
}
} // namespace sandbox
