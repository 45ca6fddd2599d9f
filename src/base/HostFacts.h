// What the host says about itself. Nothing is cached, and any thread may ask.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::wstring_view EditorName = L"Kelvane LumoraPDF";
inline constexpr std::wstring_view ReaderName = L"Kelvane Reader";

// What we call the host when it does not give its name.
inline constexpr std::string_view DefaultAppName = "Kelvane Lumora";

// The host's name as it gives it, or `fallback` when it leaves the string alone.
std::string GetAppName(std::string_view fallback = {});
std::wstring GetAppNameW();

// True for the full editor, false for the reader and any other host.
bool IsLumora();

// The name under which the service knows the host, which for the enterprise edition is not the host's own.
std::string GetProductName(std::string_view fallback = {});

std::string GetHostAppVersion();
std::string GetHostRegistryPath();
// The same below HKEY_CURRENT_USER, without a backslash at its end however the host writes it, so that a sub-key
// joins it with one; empty when the host names no key.
std::wstring GetHostUserKey();

// "en_us" when the host gives none.
std::wstring GetUILanguage();
