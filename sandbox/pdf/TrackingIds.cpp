#include "sandbox/pdf/TrackingIds.h"

namespace sandbox::pdf
{
namespace
{
std::string TextIn(const Dictionary& dictionary, std::string_view key)
{
    const Object* const value = dictionary.Find(key);
    const String* const text = value ? value->As<String>() : nullptr;
    if (!text)
        throw Malformed("tracking ids without their " + std::string(key));
    return text->bytes;
}

IdPair PairIn(const Dictionary& dictionary, std::string_view key)
{
    const Object* const value = dictionary.Find(key);
    const Array* const pair = value ? value->As<Array>() : nullptr;
    if (!pair || pair->size() != 2 || !(*pair)[0].As<String>() || !(*pair)[1].As<String>())
        throw Malformed("tracking ids without their " + std::string(key));
    return {(*pair)[0].As<String>()->bytes, (*pair)[1].As<String>()->bytes};
}

Object PairObject(const IdPair& pair)
{
    return {Array{{String{pair.first}}, {String{pair.second}}}};
}
} // namespace

std::optional<TrackingIds> ReadTrackingIds(const File& file)
{
    for (const Dictionary& trailer : file.Trailers())
    {
        try
        {
            if (const std::optional<Dictionary> found = file.ResolveDictionary(trailer.Find(TrackingIdsKey)))
            {
                const Object* const markedNew = found->Find("MarkedNew");
                return TrackingIds{.domain = TextIn(*found, "Domain"),
                                   .document = PairIn(*found, "DocumentId"),
                                   .version = PairIn(*found, "VersionId"),
                                   .markedNew = markedNew && markedNew->As<bool>() && *markedNew->As<bool>()};
            }
        }
        catch (const Malformed&)
        {
            // An older update may still hold them.
        }
    }
    return std::nullopt;
}

Dictionary ToDictionary(const TrackingIds& ids)
{
    Dictionary dictionary;
    dictionary.Set("Domain", {String{ids.domain}});
    dictionary.Set("DocumentId", PairObject(ids.document));
    dictionary.Set("VersionId", PairObject(ids.version));
    if (ids.markedNew)
        dictionary.Set("MarkedNew", {true});
    return dictionary;
}
} // namespace sandbox::pdf
