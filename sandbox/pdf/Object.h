// The objects of a PDF file, as the sandbox reads and writes them.
#pragma once

#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sandbox::pdf
{
// Whatever in a file does not fit the format. It never leaves the sandbox's own reading of a file.
class Malformed : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct Object;

struct Null
{
    bool operator==(const Null&) const = default;
};

struct Name
{
    std::string text; // without its slash, escapes resolved
    bool operator==(const Name&) const = default;
};

struct String
{
    std::string bytes;
    bool operator==(const String&) const = default;
};

struct Reference
{
    int number = 0;
    int generation = 0;
    auto operator<=>(const Reference&) const = default;
};

using Array = std::vector<Object>;

// Keeps its entries in the order in which they came, so that what is written reads like what was read.
class Dictionary
{
public:
    // Defined where Object is complete, which its entries need.
    Dictionary();
    Dictionary(const Dictionary& other);
    Dictionary(Dictionary&& other) noexcept;
    Dictionary& operator=(const Dictionary& other);
    Dictionary& operator=(Dictionary&& other) noexcept;
    ~Dictionary();

    // Null when the key is missing.
    const Object* Find(std::string_view key) const;
    // Replaces an entry of the same key.
    void Set(const std::string& key, Object value);

    const std::vector<std::pair<std::string, Object>>& Entries() const { return m_entries; }
    bool operator==(const Dictionary&) const;

private:
    std::vector<std::pair<std::string, Object>> m_entries;
};

struct Stream
{
    Dictionary dictionary;
    std::string data; // as it stands in the file, still encoded
    bool operator==(const Stream&) const = default;
};

struct Object
{
    std::variant<Null, bool, std::int64_t, double, String, Name, Array, Dictionary, Stream, Reference> value;

    // Null when the object is of another kind.
    template <typename Kind>
    const Kind* As() const
    {
        return std::get_if<Kind>(&value);
    }

    bool operator==(const Object&) const = default;
};

// A text string of the file: UTF-16 with its byte-order mark, UTF-8 with its mark, or else one byte a character.
std::wstring DecodeText(std::string_view bytes);
// ASCII stays as it is; anything else becomes UTF-16 with its byte-order mark.
std::string EncodeText(std::wstring_view text);
} // namespace sandbox::pdf
