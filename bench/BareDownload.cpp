#include "bench/BareDownload.h"

#include "win/Handle.h"

#include <winhttp.h>

#include <atomic>
#include <optional>
#include <vector>

namespace
{
using WinHttpHandle = UniqueHandle<HINTERNET, WinHttpCloseHandle>;

constexpr DWORD BufferSize = 64 * 1024;

struct LinkParts
{
    std::wstring host, object;
    INTERNET_PORT port = 0;
};

std::optional<LinkParts> Crack(const std::wstring& link)
{
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwHostNameLength = parts.dwUrlPathLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(link.c_str(), 0, 0, &parts))
        return std::nullopt;
    return LinkParts{
        {parts.lpszHostName, parts.dwHostNameLength}, {parts.lpszUrlPath, parts.dwUrlPathLength}, parts.nPort};
}

bool WriteAll(HANDLE file, const char* bytes, DWORD count)
{
    DWORD written = 0;
    return WriteFile(file, bytes, count, &written, nullptr) && written == count;
}

// One asynchronous transfer; the library's callbacks of one request come one at a time.
struct AsyncTransfer
{
    HINTERNET request = nullptr;
    UniqueKernelHandle file;
    std::vector<char> buffer;
    std::uint64_t total = 0;
    std::atomic<bool> succeeded = false;
    const UniqueKernelHandle done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};

    void End(bool success)
    {
        succeeded = success;
        SetEvent(done.Get());
    }

    void OnStatus(DWORD status, void* information, DWORD length)
    {
        switch (status)
        {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
            if (!WinHttpReceiveResponse(request, nullptr))
                End(false);
            break;
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
            if (!WinHttpQueryDataAvailable(request, nullptr))
                End(false);
            break;
        case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE: {
            const DWORD count = *static_cast<const DWORD*>(information);
            if (count == 0)
                return End(true);
            buffer.resize(count);
            if (!WinHttpReadData(request, buffer.data(), count, nullptr))
                End(false);
            break;
        }
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            if (length == 0)
                return End(true);
            if (!WriteAll(file.Get(), buffer.data(), length))
                return End(false);
            total += length;
            if (!WinHttpQueryDataAvailable(request, nullptr))
                End(false);
            break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
            End(false);
            break;
        default:
            break;
        }
    }

    static void CALLBACK Callback(HINTERNET, DWORD_PTR context, DWORD status, void* information, DWORD length)
    {
        if (context)
            reinterpret_cast<AsyncTransfer*>(context)->OnStatus(status, information, length);
    }
};
} // namespace

std::uint64_t BareDownload(const std::wstring& link, const std::wstring& path)
{
    const std::optional<LinkParts> parts = Crack(link);
    if (!parts)
        return 0;
    const WinHttpHandle session(
        WinHttpOpen(L"bench", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    const WinHttpHandle connection(session ? WinHttpConnect(session.Get(), parts->host.c_str(), parts->port, 0)
                                           : nullptr);
    const WinHttpHandle request(connection
                                    ? WinHttpOpenRequest(connection.Get(), L"GET", parts->object.c_str(), nullptr,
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
        if (!WriteAll(file.Get(), buffer.data(), read))
            return 0;
    }
}

std::uint64_t BareAsyncDownload(const std::wstring& link, const std::wstring& path)
{
    const std::optional<LinkParts> parts = Crack(link);
    if (!parts)
        return 0;
    const WinHttpHandle session(WinHttpOpen(L"bench", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                            WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC));
    const WinHttpHandle connection(session ? WinHttpConnect(session.Get(), parts->host.c_str(), parts->port, 0)
                                           : nullptr);
    WinHttpHandle request(connection ? WinHttpOpenRequest(connection.Get(), L"GET", parts->object.c_str(), nullptr,
                                                          WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, 0)
                                     : nullptr);
    const std::wstring temporary = path + L"&tmp";
    AsyncTransfer transfer;
    transfer.request = request.Get();
    transfer.file.Reset(CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!request || !transfer.file || !transfer.done ||
        WinHttpSetStatusCallback(request.Get(), AsyncTransfer::Callback, WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS, 0) ==
            WINHTTP_INVALID_STATUS_CALLBACK ||
        !WinHttpSendRequest(request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                            reinterpret_cast<DWORD_PTR>(&transfer)))
        return 0;
    WaitForSingleObject(transfer.done.Get(), INFINITE);
    // No callback comes once the callback is taken away and the handle is closed.
    WinHttpSetStatusCallback(request.Get(), nullptr, 0, 0);
    request.Reset();

    const bool flushed = FlushFileBuffers(transfer.file.Get());
    transfer.file.Reset();
    if (!transfer.succeeded || !flushed ||
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        DeleteFileW(temporary.c_str());
        return 0;
    }
    return transfer.total;
}
