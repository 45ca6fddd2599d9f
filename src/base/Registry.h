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

// These create nothing. The first takes a number however it is stored: a REG_DWORD or REG_BINARY of up to 4 bytes
// byte for byte, a REG_QWORD and a decimal REG_SZ or REG_EXPAND_SZ that fit in 32 bits by their number; anything else
// is absent. The second finds a value of any type and size, the third reads a text from HKEY_LOCAL_MACHINE.
std::optional<DWORD> QueryRegDWORD(HKEY hive, const std::wstring& subKey, const wchar_t* name);
bool HasRegValue(HKEY hive, const std::wstring& subKey, const wchar_t* name);
std::wstring GetRegStringValue(const std::wstring& machineSubKey, const wchar_t* name, size_t maxCharacters = 129);
