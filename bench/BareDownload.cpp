#include "bench/BareDownload.h"

#include "win/Handle.h"

#include <winhttp.h>

#include <vector>

namespace
{
using WinHttpHandle = UniqueHandle<HINTERNET, WinHttpCloseHandle>;

// As large as the plug-in's.
constexpr DWORD BufferSize = 64 * 1024;
} // namespace

std::uint64_t BareDownload(const std::wstring& link, const std::wstring& path)
{
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = parts.dwUrlPathLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(link.c_str(), 0, 0, &parts))
        return 0;
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    const std::wstring object(parts.lpszUrlPath, parts.dwUrlPathLength);

    const WinHttpHandle session(
        WinHttpOpen(L"bench", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    const WinHttpHandle connection(session ? WinHttpConnect(session.Get(), host.c_str(), parts.nPort, 0) : nullptr);
    const WinHttpHandle request(connection ? WinHttpOpenRequest(connection.Get(), L"GET", object.c_str(), nullptr,
                                                                WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, 0)
                                           : nullptr);
    if (!request ||
        !WinHttpSendRequest(request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.Get(), nullptr))
        return 0;

    const UniqueKernelHandle file(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return 0;
    std::vector<char> buffer(BufferSize);
    std::uint64_t total = 0;
    for (DWORD read = 0;; total += read)
    {
        if (!WinHttpReadData(request.Get(), buffer.data(), BufferSize, &read))
            return 0;
        if (read == 0)
            return total;
        DWORD written = 0;
        if (!WriteFile(file.Get(), buffer.data(), read, &written, nullptr) || written != read)
            return 0;
    }
}
