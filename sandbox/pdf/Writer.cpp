/*
 * Turns the object model into the text of a PDF: Serialize picks a writer by the kind of value,
 * and arrays, dictionaries and streams call back into it for what they hold. IndirectObject wraps
 * that text under an object number, and the two cross-reference functions encode where such an
 * object starts. Nothing here keeps state; the caller tracks numbers and offsets.
 */
#include "sandbox/pdf/Writer.h"

#include "sandbox/pdf/Lexer.h"

#include <algorithm>
#include <cstdio>

namespace sandbox::pdf
{
namespace
{
// Merges lambdas into one callable, whose overload resolution picks the branch for std::visit.
template <typename... Kinds>
struct Overloaded : Kinds...
{
    using Kinds::operator()...;
};
template <typename... Kinds>
Overloaded(Kinds...) -> Overloaded<Kinds...>;

std::string Octal(unsigned char byte)
{
    // Three digits even for small bytes, so that a digit that follows is not read as part of the
    // escape: a line feed before "1" gives \0121.
    char text[5];
    std::snprintf(text, sizeof(text), "\\%03o", byte);
    return text;
}

std::string Hex(unsigned char byte)
{
    char text[4];
    std::snprintf(text, sizeof(text), "#%02X", byte);
    return text;
}

std::string LiteralString(const String& string)
{
    std::string text = "(";
    for (const char c : string.bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\')
            text += std::string("\\") + c;
        else if (byte < 0x20 || byte > 0x7E)
            text += Octal(byte);
        else
            text += c;
    }
    return text + ")";
}

std::string NameText(const Name& name)
{
    std::string text = "/";
    for (const char c : name.text)
    {
        const auto byte = static_cast<unsigned char>(c);
        // The number sign opens an escape, so it is escaped itself; "A B" becomes /A#20B.
        text += byte <= 0x20 || byte > 0x7E || c == '#' || Lexer::IsDelimiter(c) ? Hex(byte) : std::string(1, c);
    }
    return text;
}

std::string Real(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.6f", value);
    std::string result = text;
    // The point stops the erasing, so zeros before it survive: 100.000000 becomes "100." and then
    // "100", while 0.500000 becomes "0.5".
    result.erase(result.find_last_not_of('0') + 1);
    if (result.ends_with('.'))
        result.pop_back();
    return result;
}

std::string DictionaryText(const Dictionary& dictionary)
{
    std::string text = "<<";
    for (const auto& [key, value] : dictionary.Entries())
        text += " " + NameText({key}) + " " + Serialize(value);
    return text + " >>";
}
} // namespace

std::string Serialize(const Object& object)
{
    return std::visit(Overloaded{
                          [](const Null&) -> std::string { return "null"; },
                          [](bool value) -> std::string { return value ? "true" : "false"; },
                          [](std::int64_t value) { return std::to_string(value); },
                          [](double value) { return Real(value); },
                          [](const String& value) { return LiteralString(value); },
                          [](const Name& value) { return NameText(value); },
                          [](const Array& value) {
                              // A size above 1 means that an item already follows the bracket, so
                              // the first gets no space before it.
                              std::string text = "[";
                              for (const Object& item : value)
                                  text += (text.size() > 1 ? " " : "") + Serialize(item);
                              return text + "]";
                          },
                          [](const Dictionary& value) { return DictionaryText(value); },
                          [](const Stream& value) {
                              Dictionary dictionary = value.dictionary;
                              // Set on a copy, and counted from the data alone, without the line
                              // feeds around it.
                              dictionary.Set("Length", {static_cast<std::int64_t>(value.data.size())});
                              return DictionaryText(dictionary) + "\nstream\n" + value.data + "\nendstream";
                          },
                          [](const Reference& value) {
                              return std::to_string(value.number) + " " + std::to_string(value.generation) + " R";
                          },
                      },
                      object.value);
}

std::string IndirectObject(int number, const Object& object)
{
    return std::to_string(number) + " 0 obj\n" + Serialize(object) + "\nendobj\n";
}

std::string XrefTableEntry(size_t offset)
{
    std::string digits = std::to_string(offset);
    // Offset 1234 gives 0000001234; the minimum keeps the subtraction from wrapping below zero.
    return std::string(10 - std::min<size_t>(10, digits.size()), '0') + digits + " 00000 n \n";
}

std::string XrefStreamRow(std::uint64_t offset)
{
    std::string row(1, '\1');
    // Highest byte first: 0x1234 gives 00 00 12 34. Four bytes hold offsets below 4 GiB.
    for (int shift = 24; shift >= 0; shift -= 8)
        row += static_cast<char>(offset >> shift & 0xFF);
    return row + std::string(2, '\0');
}
} // namespace sandbox::pdf
