// The ids of tracked documents: new ones, their path forms, and how they are written into a document.
#pragma once

#include "sdk/HostDocument.h"

#include <optional>
#include <string>
#include <string_view>

inline constexpr wchar_t DocIdSeparator[] = L"/cDocID/";
inline constexpr wchar_t VersionIdSeparator[] = L"/cVersionID/";

// A GUID in braces, with upper-case digits: 38 characters.
std::wstring NewGuidString();

// The domain, the separator and the id; the id alone when there is no domain.
std::wstring AppendDocIdPath(const std::wstring& domain, const std::wstring& id);
std::wstring AppendVersionIdPath(const std::wstring& domain, const std::wstring& id);

// The domain of the active document's record, or else the service's current domain; empty when neither is known.
std::wstring GetActiveDocDomain();

// The service's current domain in the ANSI code page, followed by `suffix`.
std::string MakeCurrentDomainPath(std::string_view suffix);

// The id that the host's document-id service derives from the user's document-id file, which is made when it is
// missing; empty when the service gives none.
std::string GetDocIdFileId();

// What is written into a document. An id that is absent is left as the document has it.
struct TrackingIdsToWrite
{
    std::wstring domain{}; // empty: the active document's domain
    std::optional<std::string> docId{};
    std::optional<std::string> versionId{};
    bool newDocument = false; // the document got its ids as a new document of its own, and the rights plug-in is told
};

// Stores the ids with the document's PDF; nothing for a document whose ids cannot be kept.
void WriteDocTrackingInfo(Document doc, const TrackingIdsToWrite& ids);
