// Files, folders and their names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// These accept one backslash or slash at the end of the path.
bool PathExists(std::wstring_view path);
bool DirectoryExists(std::wstring_view path);

// Makes every missing level. True when the folder exists afterwards.
bool CreateDirectoryPath(std::wstring_view path);

// The name with its extension; empty for a path that ends in a backslash.
std::wstring GetFileNameFromPath(std::wstring_view path);

// From the last full stop of the file name on; empty when it has none. A full stop in a folder's name does not count.
std::wstring GetFileExtension(std::wstring_view path);

// The path itself when it is free, else the first free one of "name(1).ext", "name(2).ext" and so on.
std::wstring MakeUniqueFileName(const std::wstring& path);

// Each of the files that we read whole is far smaller: one larger than this is damaged, and is not read into memory.
inline constexpr std::uint64_t WholeFileLimit = 16 * 1024 * 1024;

// Both give nothing when the file cannot be opened, which includes that somebody has it open for writing. The whole
// file also gives nothing when it is larger than the limit.
std::optional<std::uint64_t> ReadFileSize(const std::wstring& path);
std::optional<std::string> ReadWholeFile(const std::wstring& path);

// Creates or replaces the file in one move: after a failure or a crash, the old content is still there.
bool WriteWholeFile(const std::wstring& path, std::string_view content);

// Creates the file when it is missing. Others may have it open meanwhile.
bool AppendToFile(const std::wstring& path, std::string_view content);
