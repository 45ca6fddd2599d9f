#pragma once

#include "sandbox/pdf/Object.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sandbox::pdf
{
// Reads the tokens and direct objects of a PDF file from a position on. Every read throws Malformed where the bytes do
// not fit, so that a caller gives up on a file as a whole.
class Lexer
{
public:
    explicit Lexer(std::string_view data, size_t position = 0);

    // A direct object: "1 0 R" is a reference, a dictionary is never followed into a stream here.
    Object ReadObject();
    std::int64_t ReadInteger();
    // Skips white space and comments before it. False, with the position unchanged, when another token follows.
    bool SkipKeyword(std::string_view keyword);
    void SkipWhiteSpace();

    size_t Position() const { return m_position; }
    void Seek(size_t position) { m_position = position; }
    std::string_view Data() const { return m_data; }

    static bool IsWhiteSpace(char c);
    static bool IsDelimiter(char c);

private:
    Object ReadObject(int depth);
    Object ReadNumberOrReference();
    String ReadLiteralString();
    String ReadHexString();
    Name ReadName();
    Dictionary ReadDictionary(int depth);
    Array ReadArray(int depth);
    std::string_view ReadRegular();
    char Next();
    char Peek() const;

    std::string_view m_data;
    size_t m_position;
};
} // namespace sandbox::pdf
