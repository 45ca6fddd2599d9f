#include "sandbox/pdf/Builder.h"

#include "sandbox/pdf/Writer.h"

namespace sandbox::pdf
{
namespace
{
Dictionary MakeDictionary(std::initializer_list<std::pair<const char*, Object>> entries)
{
    Dictionary dictionary;
    for (const auto& [key, value] : entries)
        dictionary.Set(key, value);
    return dictionary;
}

Object Ref(int number)
{
    return {Reference{number, 0}};
}

Dictionary StandInEncryption(const std::string& filter)
{
    return MakeDictionary({{"Filter", {Name{filter}}},
                           {"V", {std::int64_t{2}}},
                           {"R", {std::int64_t{3}}},
                           {"Length", {std::int64_t{128}}},
                           {"O", {String{std::string(32, 'O')}}},
                           {"U", {String{std::string(32, 'U')}}},
                           {"P", {std::int64_t{-4}}}});
}
} // namespace

std::string MakePdf(const PdfRecipe& recipe, size_t base)
{
    std::vector<Object> objects{
        {MakeDictionary({{"Type", {Name{"Catalog"}}}, {"Pages", Ref(2)}})},
        {MakeDictionary({{"Type", {Name{"Pages"}}}, {"Kids", {Array{Ref(3)}}}, {"Count", {std::int64_t{1}}}})},
        {MakeDictionary(
            {{"Type", {Name{"Page"}}},
             {"Parent", Ref(2)},
             {"MediaBox", {Array{{std::int64_t{0}}, {std::int64_t{0}}, {std::int64_t{595}}, {std::int64_t{842}}}}}})},
    };
    Dictionary trailer = MakeDictionary({{"Root", Ref(1)}});
    const auto add = [&](const char* key, const Dictionary& dictionary) {
        objects.push_back({dictionary});
        trailer.Set(key, Ref(static_cast<int>(objects.size())));
    };
    if (!recipe.info.Entries().empty())
        add("Info", recipe.info);
    if (!recipe.encryptFilter.empty())
    {
        add("Encrypt", StandInEncryption(recipe.encryptFilter));
        const Object id{String{"0123456789abcdef"}};
        trailer.Set("ID", {Array{id, id}});
    }
    if (recipe.ids)
        add(TrackingIdsKey, ToDictionary(*recipe.ids));
    for (const auto& [key, value] : recipe.trailerExtras.Entries())
        trailer.Set(key, value);

    std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<size_t> offsets;
    for (const Object& object : objects)
    {
        offsets.push_back(base + out.size());
        out += IndirectObject(static_cast<int>(offsets.size()), object);
    }
    const size_t xrefOffset = base + out.size();
    const std::int64_t size = static_cast<std::int64_t>(objects.size()) + (recipe.xrefStream ? 2 : 1);
    trailer.Set("Size", {size});
    if (recipe.xrefStream)
    {
        std::string rows = std::string(1, '\0') + std::string(4, '\0') + "\xFF\xFF";
        for (const size_t offset : offsets)
            rows += XrefStreamRow(offset);
        rows += XrefStreamRow(xrefOffset);
        Dictionary dictionary = MakeDictionary({{"Type", {Name{"XRef"}}}});
        Array widths;
        for (const std::int64_t width : XrefStreamWidths)
            widths.push_back({width});
        dictionary.Set("W", {std::move(widths)});
        for (const auto& [key, value] : trailer.Entries())
            dictionary.Set(key, value);
        out += IndirectObject(static_cast<int>(size - 1), {Stream{std::move(dictionary), std::move(rows)}});
    }
    else
    {
        out += "xref\n0 " + std::to_string(size) + "\n0000000000 65535 f \n";
        for (const size_t offset : offsets)
            out += XrefTableEntry(offset);
        out += "trailer\n" + Serialize({std::move(trailer)}) + "\n";
    }
    return out + "startxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
}

std::string MakeWrapperFile(const std::string& inner, const std::string& handler)
{
    PdfRecipe wrapper;
    wrapper.trailerExtras.Set("Wrapper", {MakeDictionary({{"Type", {Name{handler}}}})});
    wrapper.trailerExtras.Set("WrapperOffset", {static_cast<std::int64_t>(inner.size())});
    return inner + MakePdf(wrapper, inner.size());
}
} // namespace sandbox::pdf
