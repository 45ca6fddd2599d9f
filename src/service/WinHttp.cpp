#include "service/WinHttp.h"

#include "base/Text.h"

#include <wininet.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>

namespace
{
// For connecting, for sending and for each piece of the response; and for the whole of a body that trickles in.
constexpr DWORD StepLimitMs = 5000;
constexpr std::chrono::seconds BodyLimit(10);

constexpr DWORD LargeChunk = 6144;
constexpr DWORD SmallChunk = 1024;

constexpr DWORD RequestFlags = INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_RESYNCHRONIZE |
                               INTERNET_FLAG_CACHE_IF_NET_FAIL | INTERNET_FLAG_CACHE_ASYNC;

// Describes the thread's last error on standard error. No failure of this client reaches the user.
void PrintWinInetError(const char* operation)
{
    const DWORD code = GetLastError();
    std::array<wchar_t, 512> message{};
    if (FormatMessageW(FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS, GetModuleHandleW(L"wininet.dll"),
                       code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), message.data(), message.size(), nullptr))
        std::fprintf(stderr, "%s: %s\n", operation, WideToUtf8String(message.data()).c_str());
    else
        std::fprintf(stderr, "Error %lu while formatting message for %lu in %s\n", GetLastError(), code, operation);
}

HINTERNET Checked(HINTERNET handle, const char* operation)
{
    if (!handle)
        PrintWinInetError(operation);
    return handle;
}

void LimitWaits(HINTERNET request)
{
    DWORD limit = StepLimitMs;
    for (const DWORD option : std::array<DWORD, 3>{INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                                                   INTERNET_OPTION_RECEIVE_TIMEOUT})
        InternetSetOptionW(request, option, &limit, sizeof(limit));
}

DWORD ContentLength(HINTERNET request)
{
    DWORD length = 0;
    DWORD size = sizeof(length);
    const bool known =
        HttpQueryInfoW(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr);
    return known ? length : 0;
}
} // namespace

void CloseInternetHandle(void* handle)
{
    InternetCloseHandle(handle);
}

CWinHttp::CWinHttp(const std::wstring& url, const RequestHeaders& headers)
    : m_url(url), m_headerBlock(headers.headerBlock),
      m_session(Checked(InternetOpenW(headers.userAgent.c_str(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0),
                        "InternetOpen"))
{
}

std::string CWinHttp::Post() const
{
    const WinHttpRequestContext context = OpenRequest();
    return context.request && SendRequest(context.request.Get()) ? ReadResponse(context.request.Get()) : std::string();
}

CWinHttp::WinHttpRequestContext CWinHttp::OpenRequest() const
{
    WinHttpRequestContext context;
    if (m_session)
        context.connection.Reset(Checked(InternetConnectW(m_session.Get(), m_url.GetHostName().c_str(), m_url.GetPort(),
                                                          nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0),
                                         "InternetConnect"));
    if (!context.connection)
        return context;

    const bool secure =
        m_url.GetPort() == INTERNET_DEFAULT_HTTPS_PORT || EqualsIgnoringCase(m_url.GetScheme(), L"https");
    const DWORD flags = RequestFlags | (secure ? INTERNET_FLAG_SECURE : 0);
    const std::wstring object = m_url.GetUrlPath() + m_url.GetObjectName();
    context.request.Reset(
        Checked(HttpOpenRequestW(context.connection.Get(), L"GET", object.c_str(), nullptr, nullptr, nullptr, flags, 0),
                "HttpOpenRequest"));
    return context;
}

bool CWinHttp::SendRequest(void* request) const
{
    LimitWaits(request);
    if (!m_headerBlock.empty() &&
        !HttpAddRequestHeadersW(request, m_headerBlock.c_str(), m_headerBlock.size(), HTTP_ADDREQ_FLAG_ADD))
        return false;

    const bool sent = HttpSendRequestW(request, nullptr, 0, nullptr, 0);
    if (!sent)
        PrintWinInetError("HttpSendRequest");
    return sent;
}

std::string CWinHttp::ReadResponse(void* request)
{
    std::string body;
    const DWORD length = ContentLength(request);
    if (length == 0)
        return body;

    std::array<char, LargeChunk> chunk{};
    const auto deadline = std::chrono::steady_clock::now() + BodyLimit;
    while (std::chrono::steady_clock::now() < deadline)
    {
        // A read waits until its buffer is full, so it asks only for what has arrived.
        DWORD available = 0;
        DWORD read = 0;
        if (!InternetQueryDataAvailable(request, &available, 0, 0) || available == 0)
            break;
        const DWORD wanted = std::min(available, length > LargeChunk ? LargeChunk : SmallChunk);
        if (!InternetReadFile(request, chunk.data(), wanted, &read) || read == 0)
            break;
        body.append(chunk.data(), read);
    }
    return body;
}
