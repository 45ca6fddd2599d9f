// The registration page uploads the temporary copy of a document by itself, reading it from the plug-in in blocks.
#pragma once

#include <optional>
#include <string>

// Answers one block request {"filePath", "offset", "size"} with {"content" (Base64), "curSize", "totalSize"}. Only
// the file at `allowedPath` is served; nothing answers a request that does not parse, names another file or a file
// that cannot be read, asks with a negative number, or a file of 2 GiB or more.
std::optional<std::wstring> ReadFileBlockCommand(const std::wstring& argument, const std::wstring& allowedPath);
