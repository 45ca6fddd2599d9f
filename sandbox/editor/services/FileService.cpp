#include "base/Files.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostFiles.h"

namespace sandbox
{
template <>
struct ObjectBehind<HostFile>
{
    using Type = std::string; // the whole content
};

void ServeFiles(HostTables& tables)
{
    tables.Serve(HostFileOpen, [](const wchar_t* path) {
        const std::optional<std::string> content = ReadWholeFile(path);
        return content ? Give<HostFile>(*content) : nullptr;
    });
    tables.Serve(HostFileGetSize, [](HostFile file) { return static_cast<int>(ObjectOf(file).size()); });
    tables.Serve(HostFileRead, [](HostFile file, void* buffer, int offset, int size) -> int {
        const auto wanted = static_cast<size_t>(size);
        return ObjectOf(file).copy(static_cast<char*>(buffer), wanted, static_cast<size_t>(offset)) == wanted;
    });
    tables.Serve(HostFileRelease, Release);
}
} // namespace sandbox
