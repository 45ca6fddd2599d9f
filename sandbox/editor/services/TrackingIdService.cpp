// The tracking-id store of a PDF document: what the plug-in sets is written into the file at the next save once it is
// committed.
#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"

// The header names a kind of id as the document handle is named, which -Wshadow reports.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "sdk/HostTrackingIds.h"
#pragma GCC diagnostic pop

namespace sandbox
{
template <>
struct ObjectBehind<TrackingIds>
{
    using Type = PdfDocument;
};

namespace
{
TrackingStore& StoreOf(TrackingIds ids)
{
    return ObjectOf(ObjectOf(ids)).tracking;
}

// The kinds by their numbers on the wire.
constexpr int DocumentIdKind = 1;
constexpr int VersionIdKind = 2;

pdf::IdPair& PairOf(TrackingIds ids, TrackingIdKind kind)
{
    pdf::TrackingIds& stored = StoreOf(ids).ids;
    switch (static_cast<int>(kind))
    {
    case DocumentIdKind:
        return stored.document;
    case VersionIdKind:
        return stored.version;
    default:
        Fault("the tracking-id store has no kind " + std::to_string(static_cast<int>(kind)));
    }
}
} // namespace

void ServeTrackingIds(HostTables& tables)
{
    tables.Serve(HostTrackIdOpen, [](PdfDocument pdf) {
        ObjectOf(pdf);
        return Give<TrackingIds>(pdf);
    });
    tables.Serve(HostTrackIdClose, Release);
    tables.Serve(HostTrackIdIsTracked, [](TrackingIds ids) -> int { return !StoreOf(ids).ids.document.first.empty(); });
    tables.Serve(HostTrackIdSet, [](TrackingIds ids, TrackingIdKind kind, ByteString id, ByteString second) {
        PairOf(ids, kind) = {ObjectOf(id), ObjectOf(second)};
    });
    tables.Serve(HostTrackIdGet, [](TrackingIds ids, TrackingIdKind kind, ByteString* id, ByteString* second) {
        const pdf::IdPair& pair = PairOf(ids, kind);
        ObjectOf(*id) = pair.first;
        ObjectOf(*second) = pair.second;
    });
    tables.Serve(HostTrackIdSetDomain,
                 [](TrackingIds ids, const char* domain) { StoreOf(ids).ids.domain = TextOrEmpty(domain); });
    tables.Serve(HostTrackIdGetDomain,
                 [](TrackingIds ids, ByteString* domain) { ObjectOf(*domain) = StoreOf(ids).ids.domain; });
    tables.Serve(HostTrackIdMarkNew, [](TrackingIds ids) { StoreOf(ids).ids.markedNew = true; });
    tables.Serve(HostTrackIdCommit, [](TrackingIds ids, int) {
        StoreOf(ids).committed = true;
        TheEditor().frame.Layout();
    });
}
} // namespace sandbox
