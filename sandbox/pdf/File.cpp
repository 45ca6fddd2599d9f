#include "sandbox/pdf/File.h"

#include "sandbox/pdf/Filters.h"
#include "sandbox/pdf/Lexer.h"
#include "win/ScopeGuard.h"

#include <algorithm>
#include <array>
#include <set>

namespace sandbox::pdf
{
namespace
{
// Where the last "startxref" is looked for: the end of the file, as readers do.
constexpr size_t TailSize = 1024;
// References that lead to references that lead further.
constexpr int MaxDepth = 32;
constexpr size_t MaxSections = 4096;
constexpr int MaxObjectNumber = 8 << 20;

std::int64_t IntegerIn(const Dictionary& dictionary, std::string_view key, std::int64_t fallback = -1)
{
    const Object* const value = dictionary.Find(key);
    return value && value->As<std::int64_t>() ? *value->As<std::int64_t>() : fallback;
}

size_t OffsetIn(const std::string& bytes, std::int64_t offset)
{
    if (offset < 0 || static_cast<std::uint64_t>(offset) >= bytes.size())
        throw Malformed("an offset outside the file");
    return static_cast<size_t>(offset);
}

int ObjectNumber(std::int64_t number)
{
    if (number < 0 || number > MaxObjectNumber)
        throw Malformed("an object number out of range");
    return static_cast<int>(number);
}

// The stream's data follow "stream" and one end of line, and run for /Length bytes when that fits; else up to
// "endstream".
std::string ReadStreamData(Lexer& lexer, const Dictionary& dictionary, const File& file)
{
    const std::string_view data = lexer.Data();
    size_t start = lexer.Position();
    if (data.substr(start).starts_with("\r\n"))
        start += 2;
    else if (start < data.size() && (data[start] == '\n' || data[start] == '\r'))
        start += 1;

    const Object* const length = dictionary.Find("Length");
    const Object resolved = length ? file.Resolve(*length) : Object{};
    if (const auto* const size = resolved.As<std::int64_t>();
        size && *size >= 0 && static_cast<std::uint64_t>(*size) <= data.size() - start)
    {
        Lexer after(data, start + static_cast<size_t>(*size));
        if (after.SkipKeyword("endstream"))
        {
            lexer.Seek(after.Position());
            return std::string(data.substr(start, static_cast<size_t>(*size)));
        }
    }

    const size_t end = data.find("endstream", start);
    if (end == std::string_view::npos)
        throw Malformed("a stream without its end");
    size_t last = end;
    if (last > start && data[last - 1] == '\n')
        --last;
    if (last > start && data[last - 1] == '\r')
        --last;
    lexer.Seek(end + std::string_view("endstream").size());
    return std::string(data.substr(start, last - start));
}
} // namespace

File::File(std::string bytes) : m_bytes(std::move(bytes))
{
    ReadSections();
}

int File::NextObjectNumber() const
{
    std::int64_t next = IntegerIn(Trailer(), "Size", 0);
    if (!m_entries.empty())
        next = std::max<std::int64_t>(next, m_entries.rbegin()->first + 1);
    return ObjectNumber(next);
}

Object File::Resolve(const Object& object) const
{
    const Reference* const reference = object.As<Reference>();
    if (!reference)
        return object;
    if (m_depth >= MaxDepth)
        throw Malformed("references lead round in a circle");
    ++m_depth;
    const ScopeGuard leave([this] { --m_depth; });
    return Resolve(Load(reference->number));
}

std::optional<Dictionary> File::ResolveDictionary(const Object* object) const
{
    if (!object)
        return std::nullopt;
    Object resolved = Resolve(*object);
    if (Dictionary* const dictionary = std::get_if<Dictionary>(&resolved.value))
        return std::move(*dictionary);
    if (Stream* const stream = std::get_if<Stream>(&resolved.value))
        return std::move(stream->dictionary);
    return std::nullopt;
}

void File::ReadSections()
{
    const size_t tail = m_bytes.size() > TailSize ? m_bytes.size() - TailSize : 0;
    const size_t keyword = m_bytes.rfind("startxref");
    if (keyword == std::string::npos || keyword < tail)
        throw Malformed("no startxref at the end");
    Lexer lexer(m_bytes, keyword + std::string_view("startxref").size());
    m_lastXrefOffset = OffsetIn(m_bytes, lexer.ReadInteger());

    std::set<size_t> seen;
    for (std::int64_t offset = static_cast<std::int64_t>(m_lastXrefOffset); offset >= 0;)
    {
        const size_t at = OffsetIn(m_bytes, offset);
        if (!seen.insert(at).second || seen.size() > MaxSections)
            throw Malformed("the sections lead round in a circle");

        const bool isTable = Lexer(m_bytes, at).SkipKeyword("xref");
        if (m_trailers.empty())
            m_endsInXrefStream = !isTable;
        Dictionary trailer = isTable ? ReadXrefTable(at) : ReadXrefStream(at);
        offset = IntegerIn(trailer, "Prev");
        m_trailers.push_back(std::move(trailer));
    }
}

Dictionary File::ReadXrefTable(size_t offset)
{
    Lexer lexer(m_bytes, offset);
    lexer.SkipKeyword("xref");
    while (!lexer.SkipKeyword("trailer"))
    {
        const int first = ObjectNumber(lexer.ReadInteger());
        const std::int64_t count = lexer.ReadInteger();
        if (count < 0 || first + count > MaxObjectNumber)
            throw Malformed("a cross-reference subsection out of range");
        for (int number = first; number < first + count; ++number)
        {
            const std::int64_t where = lexer.ReadInteger(), generation = lexer.ReadInteger();
            const bool inUse = lexer.SkipKeyword("n");
            if (!inUse && !lexer.SkipKeyword("f"))
                throw Malformed("a cross-reference entry that is neither n nor f");
            if (where < 0 || generation < 0)
                throw Malformed("a cross-reference entry out of range");
            Add(number, {inUse ? Entry::Kind::InFile : Entry::Kind::Free, static_cast<std::uint64_t>(where), 0});
        }
    }
    const Object trailer = lexer.ReadObject();
    if (!trailer.As<Dictionary>())
        throw Malformed("a trailer that is no dictionary");

    // A file that is read by old and new readers alike also lists objects in a stream.
    if (const std::int64_t stream = IntegerIn(*trailer.As<Dictionary>(), "XRefStm"); stream >= 0)
        ReadXrefStream(OffsetIn(m_bytes, stream));
    return *trailer.As<Dictionary>();
}

Dictionary File::ReadXrefStream(size_t offset)
{
    const Object object = ReadObjectAt(offset, -1);
    const Stream* const stream = object.As<Stream>();
    if (!stream)
        throw Malformed("the cross-reference section is no stream");
    const Dictionary& dictionary = stream->dictionary;
    const std::optional<std::string> data = DecodeStreamData(*stream);
    if (!data)
        throw Malformed("a cross-reference stream that cannot be decoded");

    const Array* const widths = dictionary.Find("W") ? dictionary.Find("W")->As<Array>() : nullptr;
    if (!widths || widths->size() != 3)
        throw Malformed("a cross-reference stream without /W");
    std::array<size_t, 3> width{};
    for (size_t field = 0; field < 3; ++field)
    {
        const auto* const value = (*widths)[field].As<std::int64_t>();
        if (!value || *value < 0 || *value > 8)
            throw Malformed("a field width out of range");
        width[field] = static_cast<size_t>(*value);
    }
    const size_t rowSize = width[0] + width[1] + width[2];
    if (rowSize == 0)
        throw Malformed("a cross-reference stream of empty rows");

    Array index;
    if (const Object* const given = dictionary.Find("Index"); given && given->As<Array>())
        index = *given->As<Array>();
    else
        index = {{std::int64_t{0}}, {IntegerIn(dictionary, "Size", 0)}};
    if (index.size() % 2 != 0)
        throw Malformed("an /Index of odd length");

    size_t row = 0;
    const auto field = [&](size_t start, size_t size) {
        std::uint64_t value = 0;
        for (size_t byte = 0; byte < size; ++byte)
            value = value << 8 | static_cast<unsigned char>((*data)[row * rowSize + start + byte]);
        return value;
    };
    for (size_t pair = 0; pair < index.size(); pair += 2)
    {
        const auto* const first = index[pair].As<std::int64_t>();
        const auto* const count = index[pair + 1].As<std::int64_t>();
        if (!first || !count || *count < 0 || *first + *count > MaxObjectNumber)
            throw Malformed("an /Index out of range");
        for (std::int64_t number = *first; number < *first + *count; ++number, ++row)
        {
            if ((row + 1) * rowSize > data->size())
                throw Malformed("a cross-reference stream shorter than its /Index");
            // Without a type field every entry is in the file.
            const std::uint64_t type = width[0] == 0 ? 1 : field(0, width[0]);
            const std::uint64_t second = field(width[0], width[1]);
            const std::uint64_t third = field(width[0] + width[1], width[2]);
            if (type == 1)
                Add(ObjectNumber(number), {Entry::Kind::InFile, second, 0});
            else if (type == 2)
                Add(ObjectNumber(number), {Entry::Kind::InObjStream, second, static_cast<std::int64_t>(third)});
            else
                Add(ObjectNumber(number), {Entry::Kind::Free, 0, 0}); // types of later versions count as free
        }
    }
    return dictionary;
}

void File::Add(int number, Entry entry)
{
    m_entries.try_emplace(number, entry); // a newer section was read first
}

Object File::ReadObjectAt(size_t offset, int number) const
{
    Lexer lexer(m_bytes, offset);
    const std::int64_t found = lexer.ReadInteger();
    lexer.ReadInteger();
    if (!lexer.SkipKeyword("obj") || (number >= 0 && found != number))
        throw Malformed("object " + std::to_string(number) + " is not where the cross-reference says");
    Object object = lexer.ReadObject();
    if (object.As<Dictionary>() && lexer.SkipKeyword("stream"))
    {
        Dictionary dictionary = *object.As<Dictionary>();
        std::string data = ReadStreamData(lexer, dictionary, *this);
        object = {Stream{std::move(dictionary), std::move(data)}};
    }
    return object;
}

Object File::LoadFromObjectStream(int streamNumber, std::int64_t index, int number) const
{
    const Object container = Resolve({Reference{streamNumber, 0}});
    const Stream* const stream = container.As<Stream>();
    if (!stream)
        throw Malformed("an object stream that is no stream");
    const std::optional<std::string> data = DecodeStreamData(*stream);
    const std::int64_t count = IntegerIn(stream->dictionary, "N"), first = IntegerIn(stream->dictionary, "First");
    if (!data || index < 0 || index >= count || first < 0 || static_cast<std::uint64_t>(first) > data->size())
        throw Malformed("an object stream that cannot be read");

    Lexer header(*data);
    for (std::int64_t skipped = 0; skipped < index; ++skipped)
    {
        header.ReadInteger();
        header.ReadInteger();
    }
    const std::int64_t found = header.ReadInteger(), offset = header.ReadInteger();
    if (found != number || offset < 0 || static_cast<std::uint64_t>(first + offset) >= data->size())
        throw Malformed("object " + std::to_string(number) + " is not where its object stream says");
    return Lexer(*data, static_cast<size_t>(first + offset)).ReadObject();
}

Object File::Load(int number) const
{
    if (const auto loaded = m_loaded.find(number); loaded != m_loaded.end())
        return loaded->second;
    const auto entry = m_entries.find(number);
    if (entry == m_entries.end() || entry->second.kind == Entry::Kind::Free)
        return {};

    Object object;
    if (entry->second.kind == Entry::Kind::InFile)
    {
        object = ReadObjectAt(OffsetIn(m_bytes, static_cast<std::int64_t>(entry->second.where)), number);
    }
    else
    {
        if (entry->second.where > static_cast<std::uint64_t>(MaxObjectNumber))
            throw Malformed("an object stream number out of range");
        object = LoadFromObjectStream(static_cast<int>(entry->second.where), entry->second.index, number);
    }
    return m_loaded[number] = std::move(object);
}
} // namespace sandbox::pdf
