// Conversions between UTF-16 and the code pages, and small operations on texts.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <string_view>

// These convert the whole length, zero characters included. An invalid sequence becomes a replacement character.
std::wstring MultiByteToWideString(std::string_view text, UINT codePage = CP_ACP);
std::string WideToMultiByteString(std::wstring_view text, UINT codePage = CP_ACP);
std::wstring Utf8ToWideString(std::string_view text);
std::string WideToUtf8String(std::wstring_view text);

// A text that outside code handed over, which may be null.
template <typename Char>
std::basic_string<Char> TextOrEmpty(const Char* text)
{
    return text ? std::basic_string<Char>(text) : std::basic_string<Char>();
}

bool EqualsIgnoringCase(std::wstring_view left, std::wstring_view right);

// The decimal number with which the text begins, after white space; 0 when there is none or when it does not fit.
int LeadingNumber(const std::string& text);

// Fills the "%s" places of a template in order, and leaves every other "%" alone. Templates come from the service
// and are full of percent escapes, so they must never go to printf. Each value goes in as `encode` gives it, if given.
std::wstring FillPlaceholders(std::wstring_view text, std::initializer_list<std::wstring_view> values,
                              std::wstring (*encode)(std::wstring_view) = nullptr);
