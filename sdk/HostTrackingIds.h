// The ids that the host keeps with a tracked PDF, and the host's document-id service.
#pragma once

#include "sdk/HostDocument.h"
#include "sdk/HostStrings.h"

DECLARE_HOST_HANDLE(TrackingIds);

// Each kind of id is a pair of texts, of which only the first is used.
enum class TrackingIdKind
{
    DocumentId = 1,
    VersionId = 2,
};

// Null for a PDF whose ids cannot be kept.
inline constexpr HostOp<Table::TrackingId, 0, TrackingIds(PdfDocument)> HostTrackIdOpen;
inline constexpr HostOp<Table::TrackingId, 1, void(TrackingIds)> HostTrackIdClose;
inline constexpr HostOp<Table::TrackingId, 2, void(TrackingIds, TrackingIdKind, ByteString id, ByteString second)>
    HostTrackIdSet;
inline constexpr HostOp<Table::TrackingId, 8, void(TrackingIds, int reserved)> HostTrackIdCommit;
// For a document that got its ids as a new document of its own.
inline constexpr HostOp<Table::TrackingId, 16, void(TrackingIds)> HostTrackIdMarkNew;
inline constexpr HostOp<Table::TrackingId, 17, void(TrackingIds, const char* domain)> HostTrackIdSetDomain;
inline constexpr HostOp<Table::TrackingId, Ours(0), int(TrackingIds)> HostTrackIdIsTracked;
inline constexpr HostOp<Table::TrackingId, Ours(1),
                        void(TrackingIds, TrackingIdKind, ByteString* id, ByteString* second)>
    HostTrackIdGet;
inline constexpr HostOp<Table::TrackingId, Ours(2), void(TrackingIds, ByteString* domain)> HostTrackIdGetDomain;

// The document-id service derives an id from a file of the user's. A result below zero is a failure.
inline constexpr HostOp<Table::DocIdFile, 1, int(ByteString* id, int reserved, ByteString* check, int flag)>
    HostDocIdFileGetId;
inline constexpr HostOp<Table::DocIdFile, 3, void(ByteString path)> HostDocIdFileSetPath;
inline constexpr HostOp<Table::DocIdFile, 4, int(ByteString check)> HostDocIdFileCheck;
