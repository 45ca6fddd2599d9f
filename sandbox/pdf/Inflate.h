#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sandbox::pdf
{
// Undoes the deflate compression of a zlib stream, or of a bare one. Windows has no such function, and the sandbox
// reads files of other programs, which compress their streams. Nothing for damaged data, and for output beyond the
// limit.
std::optional<std::string> Inflate(std::string_view data, size_t limit);
} // namespace sandbox::pdf
