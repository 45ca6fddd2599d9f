#include "base/Registry.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace
{
struct ValueFacts
{
    DWORD type;
    DWORD size;
};

UniqueRegKey OpenOrCreate(HKEY hive, const std::wstring& subKey, REGSAM access)
{
    UniqueRegKey key = OpenRegKey(hive, subKey, access);
    if (!key)
        RegCreateKeyExW(hive, subKey.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, key.Put(), nullptr);
    return key;
}

// Nothing when the key or the value is missing, or when the value does not fit.
std::optional<ValueFacts> Query(const UniqueRegKey& key, const wchar_t* name, void* buffer, size_t capacity)
{
    ValueFacts facts{REG_NONE, capacity};
    if (!key || RegQueryValueExW(key.Get(), name, nullptr, &facts.type, static_cast<BYTE*>(buffer), &facts.size))
        return std::nullopt;
    return facts;
}

// All digits, with or without its terminator, and small enough for 32 bits.
std::optional<DWORD> DecimalNumber(std::wstring_view text)
{
    if (text.ends_with(L'\0'))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 10 ||
        !std::ranges::all_of(text, [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return std::nullopt;
    std::uint64_t value = 0;
    for (const wchar_t digit : text)
        value = value * 10 + (digit - L'0');
    return value <= MAXDWORD ? std::optional(static_cast<DWORD>(value)) : std::nullopt;
}
} // namespace

UniqueRegKey OpenRegKey(HKEY parent, const std::wstring& subKey, REGSAM access)
{
    HKEY key = nullptr;
    return UniqueRegKey(RegOpenKeyExW(parent, subKey.c_str(), 0, access, &key) == ERROR_SUCCESS ? key : nullptr);
}

std::optional<std::wstring> ReadRegString(HKEY hive, const std::wstring& subKey, const wchar_t* name,
                                          size_t maxCharacters)
{
    std::wstring text(maxCharacters + 1, L'\0');
    const auto facts = Query(OpenOrCreate(hive, subKey, KEY_READ), name, text.data(), text.size() * sizeof(wchar_t));
    if (!facts || (facts->type != REG_SZ && facts->type != REG_EXPAND_SZ) || facts->size % sizeof(wchar_t) != 0)
        return std::nullopt;

    text.resize(facts->size / sizeof(wchar_t));
    if (!text.empty() && text.back() != L'\0')
        return std::nullopt;
    return text.substr(0, text.find(L'\0'));
}

std::optional<DWORD> ReadRegDWORD(HKEY hive, const std::wstring& subKey, const wchar_t* name)
{
    DWORD value = 0;
    const auto facts = Query(OpenOrCreate(hive, subKey, KEY_READ), name, &value, sizeof(value));
    return facts && facts->type == REG_DWORD ? std::optional(value) : std::nullopt;
}

bool WriteRegValue(HKEY hive, const std::wstring& subKey, const wchar_t* name, DWORD value)
{
    const UniqueRegKey key = OpenOrCreate(hive, subKey, KEY_READ | KEY_WRITE);
    return key && RegSetValueExW(key.Get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value)) ==
                      ERROR_SUCCESS;
}

bool WriteRegText(HKEY hive, const std::wstring& subKey, const wchar_t* name, const std::wstring& text)
{
    const UniqueRegKey key = OpenOrCreate(hive, subKey, KEY_READ | KEY_WRITE);
    const DWORD size = static_cast<DWORD>(text.size() + 1) * DWORD{sizeof(wchar_t)};
    return key && RegSetValueExW(key.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), size) ==
                      ERROR_SUCCESS;
}

std::optional<DWORD> QueryRegDWORD(HKEY hive, const std::wstring& subKey, const wchar_t* name)
{
    // Room for the longest decimal text of a 32-bit number and more, so that a longer one is seen to be longer.
    std::array<wchar_t, 16> buffer{};
    const auto facts = Query(OpenRegKey(hive, subKey, KEY_QUERY_VALUE), name, buffer.data(), sizeof(buffer));
    if (!facts)
        return std::nullopt;
    switch (facts->type)
    {
    case REG_DWORD:
    case REG_BINARY: {
        if (facts->size > sizeof(DWORD))
            return std::nullopt;
        DWORD value = 0;
        std::memcpy(&value, buffer.data(), facts->size);
        return value;
    }
    case REG_QWORD: {
        std::uint64_t value = 0;
        if (facts->size != sizeof(value))
            return std::nullopt;
        std::memcpy(&value, buffer.data(), sizeof(value));
        return value <= MAXDWORD ? std::optional(static_cast<DWORD>(value)) : std::nullopt;
    }
    case REG_SZ:
    case REG_EXPAND_SZ:
        return DecimalNumber(std::wstring_view(buffer.data(), facts->size / sizeof(wchar_t)));
    default:
        return std::nullopt;
    }
}

bool HasRegValue(HKEY hive, const std::wstring& subKey, const wchar_t* name)
{
    const UniqueRegKey key = OpenRegKey(hive, subKey, KEY_QUERY_VALUE);
    return key && RegQueryValueExW(key.Get(), name, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

std::wstring GetRegStringValue(const std::wstring& machineSubKey, const wchar_t* name, size_t maxCharacters)
{
    std::wstring text(maxCharacters + 1, L'\0');
    const UniqueRegKey key = OpenRegKey(HKEY_LOCAL_MACHINE, machineSubKey, KEY_QUERY_VALUE);
    return Query(key, name, text.data(), text.size() * sizeof(wchar_t)) ? text.substr(0, text.find(L'\0')) : L"";
}
