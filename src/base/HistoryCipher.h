// The stored form of the download history: Base64 of the text with its first 16 bytes enciphered. The rest of the text
// is not hidden, so a secret in it needs protection of its own.
#pragma once

#include <string>
#include <string_view>

// A text shorter than 16 bytes is filled up with zeros.
std::string AESEncryptString(std::string text);

// The text up to its first zero byte; empty for a stored form of fewer than 16 bytes.
std::string AESDecryptString(std::string_view storedForm);
