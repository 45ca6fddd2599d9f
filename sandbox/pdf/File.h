#pragma once

#include "sandbox/pdf/Object.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sandbox::pdf
{
// A PDF file's structure: its cross-reference sections, from the last one back through each /Prev, and the objects
// that they lead to, read when they are first asked for.
class File
{
public:
    // Throws Malformed when the structure cannot be read. Damage inside an object shows only when it is resolved.
    explicit File(std::string bytes);

    const std::string& Bytes() const { return m_bytes; }

    // Of the last update first.
    const std::vector<Dictionary>& Trailers() const { return m_trailers; }
    const Dictionary& Trailer() const { return m_trailers.front(); }

    size_t LastXrefOffset() const { return m_lastXrefOffset; }
    bool EndsInXrefStream() const { return m_endsInXrefStream; }
    // The first number that no object has.
    int NextObjectNumber() const;

    // The object behind a reference, and any other object as it is. Null for a reference to nothing. Throws Malformed
    // for an object that cannot be read.
    Object Resolve(const Object& object) const;
    // Null unless the object is, or leads to, a dictionary; the dictionary of a stream counts.
    std::optional<Dictionary> ResolveDictionary(const Object* object) const;

private:
    struct Entry
    {
        enum class Kind
        {
            Free,
            InFile,      // `where` is the offset
            InObjStream, // `where` is the stream's number, `index` the place in it
        };
        Kind kind;
        std::uint64_t where;
        std::int64_t index;
    };

    void ReadSections();
    Dictionary ReadXrefTable(size_t offset);
    Dictionary ReadXrefStream(size_t offset);
    void Add(int number, Entry entry);
    Object ReadObjectAt(size_t offset, int number) const;
    Object LoadFromObjectStream(int streamNumber, std::int64_t index, int number) const;
    Object Load(int number) const;

    std::string m_bytes;
    std::vector<Dictionary> m_trailers;
    std::map<int, Entry> m_entries; // the newest for each number
    size_t m_lastXrefOffset = 0;
    bool m_endsInXrefStream = false;

    mutable std::map<int, Object> m_loaded;
    mutable int m_depth = 0; // of references being resolved, against loops
};
} // namespace sandbox::pdf
