#include "sandbox/pdf/Object.h"

#include "base/Text.h"

#include <algorithm>

namespace sandbox::pdf
{
namespace
{
constexpr std::string_view Utf16Mark = "\xFE\xFF";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
} // namespace

Dictionary::Dictionary() = default;
Dictionary::Dictionary(const Dictionary& other) = default;
Dictionary::Dictionary(Dictionary&& other) noexcept = default;
Dictionary& Dictionary::operator=(const Dictionary& other) = default;
Dictionary& Dictionary::operator=(Dictionary&& other) noexcept = default;
Dictionary::~Dictionary() = default;

const Object* Dictionary::Find(std::string_view key) const
{
    const auto entry = std::ranges::find(m_entries, key, &std::pair<std::string, Object>::first);
    return entry == m_entries.end() ? nullptr : &entry->second;
}

void Dictionary::Set(const std::string& key, Object value)
{
    const auto entry = std::ranges::find(m_entries, key, &std::pair<std::string, Object>::first);
    if (entry == m_entries.end())
        m_entries.emplace_back(key, std::move(value));
    else
        entry->second = std::move(value);
}

bool Dictionary::operator==(const Dictionary& other) const
{
    return m_entries == other.m_entries;
}

std::wstring DecodeText(std::string_view bytes)
{
    if (bytes.starts_with(Utf8Mark))
        return Utf8ToWideString(bytes.substr(Utf8Mark.size()));

    std::wstring text;
    if (bytes.starts_with(Utf16Mark))
    {
        for (size_t index = Utf16Mark.size(); index + 1 < bytes.size(); index += 2)
            text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[index]) << 8 |
                                         static_cast<unsigned char>(bytes[index + 1]));
        return text;
    }
    for (const char byte : bytes)
        text += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return text;
}

std::string EncodeText(std::wstring_view text)
{
    if (std::ranges::all_of(text, [](wchar_t c) { return c < 0x80; }))
        return {text.begin(), text.end()};

    std::string bytes(Utf16Mark);
    for (const wchar_t c : text)
    {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    return bytes;
}
} // namespace sandbox::pdf
