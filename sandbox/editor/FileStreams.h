#pragma once

#include "sandbox/editor/Handles.h"
#include "sdk/HostFiles.h"

#include <optional>
#include <string>

namespace sandbox
{
// A host file holds a file's content, or reads a stream that the plug-in serves.
struct HostFileContent
{
    std::string bytes;
    std::optional<KR_FileReadCallbacksRec> reader{};
};

template <>
struct ObjectBehind<HostFile>
{
    using Type = HostFileContent;
};

// All of the file, read through the stream's size and blocks; nothing when a block fails or the size does not fit.
std::optional<std::string> ReadAll(HostFile file);
} // namespace sandbox
