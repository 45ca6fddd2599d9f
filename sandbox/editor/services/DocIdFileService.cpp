// The document-id service gives the user's document-id file an id of its own, derived from where the file is.
#include "base/Files.h"
#include "base/Text.h"
#include "sandbox/common/Cng.h"
#include "sandbox/editor/services/Services.h"

#include <cstdio>

#include "sdk/HostTrackingIds.h"

namespace sandbox
{
namespace
{
constexpr int Succeeded = 0;
constexpr int Failed = -1;
// What the service puts into the check string beside a good id.
constexpr char CheckText[] = "checked";

// A GUID text in braces from the digest of the path, the same for the same file however its path is written.
std::string IdOfPath(const std::wstring& path)
{
    std::wstring full(MAX_PATH, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    const std::string digest = Md5(WideToUtf8String(full));

    std::string id = "{";
    for (size_t index = 0; index < digest.size(); ++index)
    {
        char hex[3];
        std::snprintf(hex, sizeof(hex), "%02X", static_cast<unsigned char>(digest[index]));
        id += hex;
        if (index == 3 || index == 5 || index == 7 || index == 9)
            id += '-';
    }
    return id + "}";
}
} // namespace

void ServeDocIdFile(HostTables& tables)
{
    tables.Serve(HostDocIdFileSetPath, "HostDocIdFileSetPath",
                 [](ByteString path) { TheEditor().docIdFilePath = Utf8ToWideString(ObjectOf(path)); });
    tables.Serve(HostDocIdFileGetId, "HostDocIdFileGetId", [](ByteString* id, int, ByteString* check, int) {
        const std::wstring& path = TheEditor().docIdFilePath;
        if (path.empty() || !PathExists(path))
            return Failed;
        ObjectOf(*id) = IdOfPath(path);
        ObjectOf(*check) = CheckText;
        return Succeeded;
    });
    tables.Serve(HostDocIdFileCheck, "HostDocIdFileCheck",
                 [](ByteString check) { return ObjectOf(check) == CheckText ? Succeeded : Failed; });
}
} // namespace sandbox
