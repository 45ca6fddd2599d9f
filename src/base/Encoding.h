// The two byte encodings that travel in addresses and files.
#pragma once

#include <string>
#include <string_view>

// Escapes every byte but the unreserved letters, digits and -._~ (RFC 3986), so that the text means nothing but
// itself in any part of an address: a "+" would read as a space, and "&", "=" and "#" would end the value.
std::string UrlEncode(std::string_view bytes);

// A plus sign stays a plus sign. A "%" with fewer than two bytes behind it stays as it is.
std::string UrlDecode(std::string_view text);

// RFC 4648 with padding, and CR LF after every 76 characters of whole groups.
std::string Base64Encode(std::string_view bytes);

// Passes over whatever stands between groups. A last group that is cut short gives the bytes that it holds.
std::string Base64Decode(std::string_view text);
