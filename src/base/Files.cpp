#include "base/Files.h"

#include "win/Handle.h"
#include "win/ScopeGuard.h"

namespace
{
std::optional<DWORD> FindAttributes(std::wstring_view path)
{
    if (path.ends_with(L'\\') || path.ends_with(L'/'))
        path.remove_suffix(1);
    WIN32_FIND_DATAW entry;
    const UniqueHandle<HANDLE, FindClose> search(FindFirstFileW(std::wstring(path).c_str(), &entry));
    return search ? std::optional(entry.dwFileAttributes) : std::nullopt;
}

// Fails, as it should, for a level that exists and for a drive or a share.
void CreateLevel(const std::wstring& path)
{
    if (CreateDirectoryW(path.c_str(), nullptr))
        SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

UniqueKernelHandle Open(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition)
{
    return UniqueKernelHandle(
        CreateFileW(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
}

UniqueKernelHandle OpenForReading(const std::wstring& path)
{
    return Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
}

std::optional<std::uint64_t> SizeOf(const UniqueKernelHandle& file)
{
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.Get(), &size))
        return std::nullopt;
    return size.QuadPart;
}

bool WriteAll(const UniqueKernelHandle& file, std::string_view content)
{
    DWORD written = 0;
    return file && WriteFile(file.Get(), content.data(), content.size(), &written, nullptr) &&
           written == content.size();
}
} // namespace

bool PathExists(std::wstring_view path)
{
    return FindAttributes(path).has_value();
}

bool DirectoryExists(std::wstring_view path)
{
    return (FindAttributes(path).value_or(0) & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateDirectoryPath(std::wstring_view path)
{
    if (DirectoryExists(path))
        return true;
    for (size_t end = path.find(L'\\'); end != path.npos; end = path.find(L'\\', end + 1))
        CreateLevel(std::wstring(path.substr(0, end)));
    CreateLevel(std::wstring(path));
    return DirectoryExists(path);
}

std::wstring GetFileNameFromPath(std::wstring_view path)
{
    if (path.size() >= 2 && path[1] == L':')
        path.remove_prefix(2);
    const size_t separator = path.find_last_of(L"\\/");
    return std::wstring(separator == path.npos ? path : path.substr(separator + 1));
}

std::wstring GetFileExtension(std::wstring_view path)
{
    const std::wstring name = GetFileNameFromPath(path);
    const size_t stop = name.rfind(L'.');
    return stop == name.npos ? std::wstring() : name.substr(stop);
}

std::wstring MakeUniqueFileName(const std::wstring& path)
{
    const size_t extensionStart = path.size() - GetFileExtension(path).size();
    std::wstring candidate = path;
    for (int number = 1; PathExists(candidate); ++number)
        candidate = std::wstring(path).insert(extensionStart, L"(" + std::to_wstring(number) + L")");
    return candidate;
}

std::optional<std::uint64_t> ReadFileSize(const std::wstring& path)
{
    return SizeOf(OpenForReading(path));
}

std::optional<std::string> ReadWholeFile(const std::wstring& path)
{
    const UniqueKernelHandle file = OpenForReading(path);
    const std::optional<std::uint64_t> size = SizeOf(file);
    if (!size || *size > WholeFileLimit)
        return std::nullopt;

    std::string content;
    content.resize(static_cast<size_t>(*size));
    DWORD read = 0;
    if (!ReadFile(file.Get(), content.data(), content.size(), &read, nullptr) || read != content.size())
        return std::nullopt;
    return content;
}

bool WriteWholeFile(const std::wstring& path, std::string_view content)
{
    // Thread ids are unique across processes, so two editors do not share a draft.
    const std::wstring draft = path + L"." + std::to_wstring(GetCurrentThreadId()) + L".new";
    ScopeGuard deleteDraft([&] { DeleteFileW(draft.c_str()); });

    UniqueKernelHandle file = Open(draft, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (!WriteAll(file, content) || !FlushFileBuffers(file.Get()))
        return false;
    file.Reset();
    if (!MoveFileExW(draft.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return false;

    deleteDraft.Dismiss();
    return true;
}

bool AppendToFile(const std::wstring& path, std::string_view content)
{
    return WriteAll(Open(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS), content);
}
