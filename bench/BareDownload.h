// The counterpart of the plug-in's download: plain synchronous WinHTTP, one buffer, one file.
#pragma once

#include <cstdint>
#include <string>

// The bytes that reached the file; 0 on any failure.
std::uint64_t BareDownload(const std::wstring& link, const std::wstring& path);
