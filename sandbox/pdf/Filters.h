#pragma once

#include "sandbox/pdf/Object.h"

#include <optional>
#include <string>

namespace sandbox::pdf
{
// More than any stream of the files that the sandbox meets, and little enough to keep a damaged one harmless.
inline constexpr size_t MaxDecodedSize = 64 << 20;

// The stream's data without its filters: none, or FlateDecode with or without a PNG predictor. Nothing for any other
// filter and for damaged data.
std::optional<std::string> DecodeStreamData(const Stream& stream);
} // namespace sandbox::pdf
