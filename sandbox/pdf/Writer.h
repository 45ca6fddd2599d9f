#pragma once

#include "sandbox/pdf/Object.h"

#include <cstdint>
#include <string>

namespace sandbox::pdf
{
// The object as it stands in a file. A stream gets its /Length.
std::string Serialize(const Object& object);

// "12 0 obj ... endobj" and a line feed.
std::string IndirectObject(int number, const Object& object);

// "nnnnnnnnnn 00000 n" and a two-byte end of line: the 20 bytes of an entry of a cross-reference table.
std::string XrefTableEntry(size_t offset);

// The bytes of a cross-reference stream's row: type, offset, generation in widths 1, 4 and 2.
std::string XrefStreamRow(std::uint64_t offset);
inline constexpr std::int64_t XrefStreamWidths[] = {1, 4, 2};
} // namespace sandbox::pdf
