// What every call into the service client library has in common. Any thread may use this.
#pragma once

#include "sdk/ServiceClient.h"

#include <optional>
#include <string>

// Null when the library is not loaded, or has no platform. The latter is logged for the operation, when one is named.
VTLPlatform* GetPlatform(const char* operation = nullptr);

// Copy a text that the library handed out, and give it back, even when it is null. Nothing for null.
std::optional<std::string> TakeLibraryText(char* text);
std::optional<std::wstring> TakeLibraryText(wchar_t* text);

// The outcome of a library operation whose last argument receives a text.
template <typename Char>
struct LibraryAnswer
{
    bool Succeeded() const { return code == 0; }
    std::basic_string<Char> Text() const { return text.value_or(std::basic_string<Char>()); }

    int code;
    std::optional<std::basic_string<Char>> text; // nothing after a failure, and for null
};

// Runs `call` with the place for the text. After a failure, whatever the library left there is not touched.
template <typename Char, typename Call>
LibraryAnswer<Char> AskLibrary(Call call)
{
    Char* text = nullptr;
    const int code = call(&text);
    return {code, code == 0 ? TakeLibraryText(text) : std::nullopt};
}
