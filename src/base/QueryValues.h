// Addresses built from the service's templates and from values that come from outside: documents, pages, servers.
// Each value goes in percent-encoded, so that it adds or hides no parameter and a server reads back what went in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The value's UTF-8, escaped as UrlEncode does.
std::wstring EncodeQueryValue(std::wstring_view value);

// A value as a server reads it from a query: "+" is a space, a "%" with two hexadecimal digits the byte of that value,
// any other "%" itself; the bytes are UTF-8.
std::wstring DecodeQueryValue(std::wstring_view text);

// The address up to its fragment, which is for the page and never goes to a server.
std::wstring_view WithoutFragment(std::wstring_view address);

// Fills the "%s" places of an address template in order, each with its value encoded.
std::wstring FillAddressTemplate(std::wstring_view address, std::initializer_list<std::wstring_view> values);

// The address with one more parameter at the end of its query, and so before any fragment; one without a query gets
// one. The value is encoded.
std::wstring AddQueryParameter(std::wstring_view address, std::wstring_view key, std::wstring_view value);

// Whether a query parameter of this name carries the user's token or a login ticket. Servers take the names in any
// letter case, and so does everything that keeps such a value out of a log or a file.
bool IsSecretParameter(std::wstring_view name);
bool IsSecretParameter(std::string_view name);
