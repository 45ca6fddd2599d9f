#pragma once

#include "sandbox/pdf/File.h"
#include "sandbox/pdf/TrackingIds.h"

#include <string>

namespace sandbox::pdf
{
// The file with an update appended that holds the ids: a new object, and a cross-reference section of the source's
// kind whose trailer leads to the ids and back to the source's last section. Every byte of the source stays, so a
// reader sees its content as it was.
std::string AppendTrackingIds(const File& source, const TrackingIds& ids);
} // namespace sandbox::pdf
