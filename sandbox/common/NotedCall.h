// How the stand-in libraries note the arguments of a call, so that a test can read them back.
#pragma once

#include "base/Text.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox
{
// The arguments of one call in UTF-8, with "(null)" for null. A record counts as its fields.
using NotedCall = std::vector<std::string>;

inline std::string Noted(const char* text)
{
    return text ? text : "(null)";
}

inline std::string Noted(const wchar_t* text)
{
    return text ? WideToUtf8String(text) : "(null)";
}

inline std::string Noted(int number)
{
    return std::to_string(number);
}

// A window as its number.
inline std::string Noted(HWND window)
{
    return window ? std::to_string(reinterpret_cast<std::uintptr_t>(window)) : "(null)";
}

template <typename... Args>
NotedCall With(Args... args)
{
    return {Noted(args)...};
}
} // namespace sandbox
