// Single registry values. Whatever cannot be read is absent.
#pragma once

#include "win/Handle.h"

#include <optional>
#include <string>

// Empty when the key does not exist.
UniqueRegKey OpenRegKey(HKEY parent, const std::wstring& subKey, REGSAM access = KEY_READ);

// These three create the key when it is missing. The readers take their own type only.
std::optional<std::wstring> ReadRegString(HKEY hive, const std::wstring& subKey, const wchar_t* name,
                                          size_t maxCharacters);
std::optional<DWORD> ReadRegDWORD(HKEY hive, const std::wstring& subKey, const wchar_t* name);
bool WriteRegValue(HKEY hive, const std::wstring& subKey, const wchar_t* name, DWORD value);
bool WriteRegText(HKEY hive, const std::wstring& subKey, const wchar_t* name, const std::wstring& text);

// These create nothing and take a value of any type: one of up to 4 bytes, one of up to `maxBytes`, and a text from
// HKEY_LOCAL_MACHINE.
std::optional<DWORD> QueryRegDWORD(HKEY hive, const std::wstring& subKey, const wchar_t* name);
bool HasRegValue(HKEY hive, const std::wstring& subKey, const wchar_t* name, size_t maxBytes);
std::wstring GetRegStringValue(const std::wstring& machineSubKey, const wchar_t* name, size_t maxCharacters = 129);
