// How the stand-in libraries note the arguments of a call, so that a test can read them back.
#pragma once

#include "base/Text.h"

#include <windows.h>

#include <cstdint>
#include <map>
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

// The calls of a stand-in's operations, and the failures that a test arranged for them. Its owner guards it.
struct CallBook
{
    // Notes the call. False when it is to fail, which uses up one of the arranged failures.
    bool Admit(const std::string& operation, NotedCall call)
    {
        calls[operation].push_back(std::move(call));
        int& left = failures[operation];
        if (left == 0)
            return true;
        --left;
        return false;
    }

    std::map<std::string, std::vector<NotedCall>> calls;
    std::map<std::string, int> failures;
};
} // namespace sandbox
