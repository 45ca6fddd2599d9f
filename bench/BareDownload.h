// The counterparts of the plug-in's download, each a bare loop over WinHTTP into one file.
#pragma once

#include <cstdint>
#include <string>

// Plain synchronous WinHTTP with reads of 64 KiB, written as they come, with no finish of its own. The bytes that
// reached the file; 0 on any failure.
std::uint64_t BareDownload(const std::wstring& link, const std::wstring& path);

// The shape that the plug-in's download follows, with nothing else: asynchronous WinHTTP, each read as large as the
// count that the library announced, one write of each block, and the same durable finish as the plug-in's (a file
// beside the target, flushed, then moved onto it). The bytes that reached the target; 0 on any failure.
std::uint64_t BareAsyncDownload(const std::wstring& link, const std::wstring& path);
