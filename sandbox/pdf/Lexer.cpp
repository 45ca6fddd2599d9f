#include "sandbox/pdf/Lexer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace sandbox::pdf
{
namespace
{
// Deeper nesting than this is an attack rather than a document.
constexpr int MaxDepth = 64;

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::int64_t ToInteger(std::string_view token)
{
    if (token.starts_with('+'))
        token.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size())
        throw Malformed("not an integer: " + std::string(token));
    return value;
}
} // namespace

Lexer::Lexer(std::string_view data, size_t position) : m_data(data), m_position(position) {}

bool Lexer::IsWhiteSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool Lexer::IsDelimiter(char c)
{
    return std::string_view("()<>[]{}/%").find(c) != std::string_view::npos;
}

Object Lexer::ReadObject()
{
    return ReadObject(0);
}

std::int64_t Lexer::ReadInteger()
{
    SkipWhiteSpace();
    return ToInteger(ReadRegular());
}

bool Lexer::SkipKeyword(std::string_view keyword)
{
    SkipWhiteSpace();
    const std::string_view rest = m_data.substr(m_position);
    const bool follows =
        rest.starts_with(keyword) &&
        (rest.size() == keyword.size() || IsWhiteSpace(rest[keyword.size()]) || IsDelimiter(rest[keyword.size()]));
    if (follows)
        m_position += keyword.size();
    return follows;
}

void Lexer::SkipWhiteSpace()
{
    while (m_position < m_data.size())
    {
        if (m_data[m_position] == '%')
        {
            while (m_position < m_data.size() && m_data[m_position] != '\n' && m_data[m_position] != '\r')
                ++m_position;
        }
        else if (IsWhiteSpace(m_data[m_position]))
        {
            ++m_position;
        }
        else
        {
            return;
        }
    }
}

Object Lexer::ReadObject(int depth)
{
    if (depth > MaxDepth)
        throw Malformed("objects nest too deeply");
    SkipWhiteSpace();
    switch (Peek())
    {
    case '(':
        return {ReadLiteralString()};
    case '/':
        return {ReadName()};
    case '[':
        return {ReadArray(depth)};
    case '<':
        if (m_data.substr(m_position).starts_with("<<"))
            return {ReadDictionary(depth)};
        return {ReadHexString()};
    default:
        break;
    }
    if (IsDigit(Peek()) || Peek() == '+' || Peek() == '-' || Peek() == '.')
        return ReadNumberOrReference();

    const std::string_view keyword = ReadRegular();
    if (keyword == "true" || keyword == "false")
        return {keyword == "true"};
    if (keyword == "null")
        return {Null{}};
    throw Malformed("no object at " + std::to_string(m_position));
}

Object Lexer::ReadNumberOrReference()
{
    const std::string_view first = ReadRegular();
    if (first.find('.') != std::string_view::npos)
    {
        double value = 0;
        const std::string_view digits = first.starts_with('+') ? first.substr(1) : first;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size())
            throw Malformed("not a number: " + std::string(first));
        return {value};
    }
    const std::int64_t number = ToInteger(first);

    // "12 0 R" is one object. Anything else leaves the position after the first number.
    const size_t afterFirst = m_position;
    SkipWhiteSpace();
    if (number >= 0 && IsDigit(Peek()))
    {
        const std::string_view second = ReadRegular();
        if (std::ranges::all_of(second, IsDigit) && SkipKeyword("R"))
        {
            const std::int64_t generation = ToInteger(second);
            if (number > INT32_MAX || generation > INT32_MAX)
                throw Malformed("a reference out of range");
            return {Reference{static_cast<int>(number), static_cast<int>(generation)}};
        }
    }
    m_position = afterFirst;
    return {number};
}

String Lexer::ReadLiteralString()
{
    Next(); // the opening parenthesis
    String string;
    for (int open = 1;;)
    {
        char c = Next();
        if (c == '(')
        {
            ++open;
        }
        else if (c == ')' && --open == 0)
        {
            return string;
        }
        else if (c == '\r')
        {
            // An end of line in a string is a line feed, whichever it was.
            if (Peek() == '\n')
                Next();
            c = '\n';
        }
        else if (c == '\\')
        {
            c = Next();
            switch (c)
            {
            case 'n':
                c = '\n';
                break;
            case 'r':
                c = '\r';
                break;
            case 't':
                c = '\t';
                break;
            case 'b':
                c = '\b';
                break;
            case 'f':
                c = '\f';
                break;
            case '\r':
                if (Peek() == '\n')
                    Next();
                continue;
            case '\n':
                continue;
            default:
                if (c >= '0' && c <= '7')
                {
                    int value = c - '0';
                    for (int more = 0; more < 2 && Peek() >= '0' && Peek() <= '7'; ++more)
                        value = value * 8 + (Next() - '0');
                    c = static_cast<char>(value & 0xFF);
                }
                break; // any other character stands for itself
            }
        }
        string.bytes += c;
    }
}

String Lexer::ReadHexString()
{
    Next(); // "<"
    String string;
    int pending = -1;
    for (char c; (c = Next()) != '>';)
    {
        if (IsWhiteSpace(c))
            continue;
        const int value = HexValue(c);
        if (value < 0)
            throw Malformed("a hexadecimal string holds something else");
        if (pending < 0)
        {
            pending = value;
        }
        else
        {
            string.bytes += static_cast<char>(pending << 4 | value);
            pending = -1;
        }
    }
    if (pending >= 0)
        string.bytes += static_cast<char>(pending << 4);
    return string;
}

Name Lexer::ReadName()
{
    Next(); // "/"
    Name name;
    while (m_position < m_data.size() && !IsWhiteSpace(Peek()) && !IsDelimiter(Peek()))
    {
        const char c = Next();
        if (c == '#' && m_position + 1 < m_data.size() && HexValue(m_data[m_position]) >= 0 &&
            HexValue(m_data[m_position + 1]) >= 0)
        {
            name.text += static_cast<char>(HexValue(Next()) << 4 | HexValue(Next()));
            continue;
        }
        name.text += c;
    }
    return name;
}

Dictionary Lexer::ReadDictionary(int depth)
{
    m_position += 2; // "<<"
    Dictionary dictionary;
    for (;;)
    {
        SkipWhiteSpace();
        if (m_data.substr(m_position).starts_with(">>"))
        {
            m_position += 2;
            return dictionary;
        }
        if (Peek() != '/')
            throw Malformed("a dictionary key is no name");
        std::string key = ReadName().text;
        dictionary.Set(key, ReadObject(depth + 1));
    }
}

Array Lexer::ReadArray(int depth)
{
    Next(); // "["
    Array array;
    for (;;)
    {
        SkipWhiteSpace();
        if (Peek() == ']')
        {
            Next();
            return array;
        }
        array.push_back(ReadObject(depth + 1));
    }
}

std::string_view Lexer::ReadRegular()
{
    const size_t start = m_position;
    while (m_position < m_data.size() && !IsWhiteSpace(m_data[m_position]) && !IsDelimiter(m_data[m_position]))
        ++m_position;
    if (m_position == start)
        throw Malformed("a token was expected at " + std::to_string(start));
    return m_data.substr(start, m_position - start);
}

char Lexer::Next()
{
    if (m_position >= m_data.size())
        throw Malformed("the file ends too early");
    return m_data[m_position++];
}

char Lexer::Peek() const
{
    return m_position < m_data.size() ? m_data[m_position] : '\0';
}
} // namespace sandbox::pdf
