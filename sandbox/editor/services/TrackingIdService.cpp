// The tracking-id store of a PDF document: what the plug-in sets is written into the file at the next save once it is
// committed.
#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"

#include "sdk/HostTrackingIds.h"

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

pdf::IdPair& PairOf(TrackingIds ids, TrackingIdKind kind)
{
    pdf::TrackingIds& stored = StoreOf(ids).ids;
    switch (kind)
    {
    case TrackingIdKind::DocumentId:
        return stored.document;
    case TrackingIdKind::VersionId:
        return stored.version;
    default:
        Fault("the tracking-id store has no kind " + std::to_string(static_cast<int>(kind)));
    }
}
} // namespace

void ServeTrackingIds(HostTables& tables)
{
    tables.Serve(HostTrackIdOpen, "HostTrackIdOpen", [](PdfDocument pdf) {
        ObjectOf(pdf);
        return Give<TrackingIds>(pdf);
    });
    tables.Serve(HostTrackIdClose, "HostTrackIdClose", Release);
    tables.Serve(HostTrackIdIsTracked, "HostTrackIdIsTracked",
                 [](TrackingIds ids) -> int { return !StoreOf(ids).ids.document.first.empty(); });
    tables.Serve(HostTrackIdSet, "HostTrackIdSet",
                 [](TrackingIds ids, TrackingIdKind kind, ByteString id, ByteString second) {
                     PairOf(ids, kind) = {ObjectOf(id), ObjectOf(second)};
                 });
    tables.Serve(HostTrackIdGet, "HostTrackIdGet",
                 [](TrackingIds ids, TrackingIdKind kind, ByteString* id, ByteString* second) {
                     const pdf::IdPair& pair = PairOf(ids, kind);
                     ObjectOf(*id) = pair.first;
                     ObjectOf(*second) = pair.second;
                 });
    tables.Serve(HostTrackIdSetDomain, "HostTrackIdSetDomain",
                 [](TrackingIds ids, const char* domain) { StoreOf(ids).ids.domain = TextOrEmpty(domain); });
    tables.Serve(HostTrackIdGetDomain, "HostTrackIdGetDomain",
                 [](TrackingIds ids, ByteString* domain) { ObjectOf(*domain) = StoreOf(ids).ids.domain; });
    tables.Serve(HostTrackIdMarkNew, "HostTrackIdMarkNew", [](TrackingIds ids) { StoreOf(ids).ids.markedNew = true; });
    tables.Serve(HostTrackIdCommit, "HostTrackIdCommit", [](TrackingIds ids, int) {
        StoreOf(ids).committed = true;
        TheEditor().frame.Layout();
    });
}
} // namespace sandbox
