// What a download's response headers say about the file: its name and its length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The quoted value after the first `filename=`, percent-decoded as UTF-8 ("+" is a space) and made safe as a file
// name. Empty when there is none, or when nothing of it is left.
std::wstring ReadDownloadFileName(std::wstring_view rawHeaders);

// The Content-Length, when it is a positive whole number that fits in 32 bits. A larger file cannot be downloaded.
std::optional<std::uint32_t> ReadDownloadLength(std::wstring_view rawHeaders);

// A "%" with two hexadecimal digits gives that byte and "+" a space; any other "%" is dropped, except a last one.
std::string DecodeFileNameBytes(std::string_view text);

// Only a name, never a path, and one that shows as what it is: without the Unicode format characters (direction
// marks, embeddings, overrides and isolates, zero-width characters), what follows the last slash or backslash,
// without the characters that Windows forbids in a name (they become "_"), without trailing dots and spaces, and with
// "_" before a device name such as CON, CONIN$ or COM1. Empty when nothing is left.
std::wstring MakeSafeFileName(std::wstring_view name);
