#include "sandbox/pdf/IncrementalUpdate.h"

#include "sandbox/pdf/Writer.h"

namespace sandbox::pdf
{
namespace
{
// What an update's trailer repeats of the one before it.
constexpr const char* CarriedKeys[] = {"Root", "Info", "ID", "Encrypt"};

Dictionary UpdateTrailer(const File& source, int idsNumber)
{
    Dictionary trailer;
    for (const char* const key : CarriedKeys)
    {
        if (const Object* const value = source.Trailer().Find(key))
            trailer.Set(key, *value);
    }
    trailer.Set("Prev", {static_cast<std::int64_t>(source.LastXrefOffset())});
    trailer.Set(TrackingIdsKey, {Reference{idsNumber, 0}});
    return trailer;
}
} // namespace

std::string AppendTrackingIds(const File& source, const TrackingIds& ids)
{
    std::string out = source.Bytes();
    if (!out.ends_with('\n') && !out.ends_with('\r'))
        out += '\n';

    const int idsNumber = source.NextObjectNumber();
    const size_t idsOffset = out.size();
    out += IndirectObject(idsNumber, {ToDictionary(ids)});

    Dictionary trailer = UpdateTrailer(source, idsNumber);
    const size_t xrefOffset = out.size();
    if (source.EndsInXrefStream())
    {
        // The stream lists itself too; its data stay uncompressed.
        const int streamNumber = idsNumber + 1;
        Dictionary dictionary;
        dictionary.Set("Type", {Name{"XRef"}});
        dictionary.Set("Size", {std::int64_t{streamNumber + 1}});
        dictionary.Set("Index", {Array{{std::int64_t{idsNumber}}, {std::int64_t{2}}}});
        Array widths;
        for (const std::int64_t width : XrefStreamWidths)
            widths.push_back({width});
        dictionary.Set("W", {std::move(widths)});
        for (const auto& [key, value] : trailer.Entries())
            dictionary.Set(key, value);
        out += IndirectObject(streamNumber,
                              {Stream{std::move(dictionary), XrefStreamRow(idsOffset) + XrefStreamRow(xrefOffset)}});
    }
    else
    {
        trailer.Set("Size", {std::int64_t{idsNumber + 1}});
        out += "xref\n" + std::to_string(idsNumber) + " 1\n" + XrefTableEntry(idsOffset);
        out += "trailer\n" + Serialize({std::move(trailer)}) + "\n";
    }
    out += "startxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
    return out;
}
} // namespace sandbox::pdf
