#pragma once

#include "sandbox/pdf/File.h"

#include <optional>
#include <string>

namespace sandbox::pdf
{
// The ids that the editor keeps with a tracked PDF. Each kind is a pair of texts, of which only the first is used.
struct IdPair
{
    std::string first;
    std::string second;
    bool operator==(const IdPair&) const = default;
};

struct TrackingIds
{
    std::string domain;
    IdPair document;
    IdPair version;
    bool markedNew = false; // the document got its ids as a new document of its own
    bool operator==(const TrackingIds&) const = default;
};

// The entry of an update's trailer that leads to the ids. The editor has no security handler of its own, so it writes
// them plain, also into a file that is enciphered: its own reading of them never deciphers.
inline constexpr char TrackingIdsKey[] = "KelvaneTrackingIds";

// From the last update whose trailer holds them; a damaged entry counts as none. Nothing when no update holds them.
std::optional<TrackingIds> ReadTrackingIds(const File& file);

Dictionary ToDictionary(const TrackingIds& ids);
} // namespace sandbox::pdf
