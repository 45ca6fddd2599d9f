#include "ui/PageFileBlocks.h"

#include "base/HostCrypto.h"
#include "base/Json.h"
#include "base/Text.h"
#include "win/Handle.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
struct BlockRequest
{
    std::wstring path;
    int offset = 0;
    int size = 0;
};

std::optional<BlockRequest> ParseFileBlockRequest(const std::wstring& argument)
{
    const Json::Value request = ParseJson(WideToUtf8String(argument));
    if (!request.isObject())
        return std::nullopt;
    BlockRequest parsed;
    parsed.path = FindText(request, "filePath").value_or(L"");
    parsed.offset = asInt(FindMember(request, "offset"));
    parsed.size = asInt(FindMember(request, "size"));
    return parsed;
}

std::wstring WriteFileBlockReply(int totalSize, const std::string& content, int curSize)
{
    Json::Value reply(Json::objectValue);
    reply["content"] = content;
    reply["curSize"] = curSize;
    reply["totalSize"] = totalSize;
    return Utf8ToWideString(WriteCompactJson(reply));
}

// The bytes from `offset` on, at most `size` of them; nothing when the file cannot be read.
std::optional<std::string> ReadBlock(HANDLE file, std::int64_t totalSize, int offset, int size)
{
    // No more is held than the file has, whatever the page asks for.
    const std::int64_t available = std::max<std::int64_t>(0, totalSize - offset);
    std::string block(static_cast<size_t>(std::min<std::int64_t>(size, available)), '\0');
    if (block.empty())
        return block;

    LARGE_INTEGER position{};
    position.QuadPart = offset;
    DWORD read = 0;
    if (!SetFilePointerEx(file, position, nullptr, FILE_BEGIN) ||
        !ReadFile(file, block.data(), static_cast<DWORD>(block.size()), &read, nullptr))
        return std::nullopt;
    block.resize(read);
    return block;
}
} // namespace

std::optional<std::wstring> ReadFileBlockCommand(const std::wstring& argument, const std::wstring& allowedPath)
{
    const std::optional<BlockRequest> request = ParseFileBlockRequest(argument);
    if (!request || request->path.empty() || request->offset < 0 || request->size < 0)
        return std::nullopt;
    // The page may read the copy that it is to upload, and no other file of the user's.
    if (allowedPath.empty() || !EqualsIgnoringCase(request->path, allowedPath))
        return std::nullopt;

    const UniqueKernelHandle file(CreateFileW(request->path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER length{};
    if (!file || !GetFileSizeEx(file.Get(), &length) || length.QuadPart > std::numeric_limits<int>::max())
        return std::nullopt;

    const std::optional<std::string> block = ReadBlock(file.Get(), length.QuadPart, request->offset, request->size);
    if (!block)
        return std::nullopt;
    return WriteFileBlockReply(static_cast<int>(length.QuadPart), block->empty() ? "" : HostBase64Encode(*block),
                               static_cast<int>(block->size()));
}
