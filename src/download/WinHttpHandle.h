// The handles of the HTTP library that downloads use. <winhttp.h> cannot share a source file with <wininet.h>.
#pragma once

#include "win/Handle.h"
#include "win/WinHttpUrl.h"

#include <winhttp.h>

#include <string>

using WinHttpHandle = UniqueHandle<HINTERNET, WinHttpCloseHandle>;

// An asynchronous session with the system's proxy settings.
class WinHttpSession
{
public:
    bool Open(const std::wstring& userAgent);
    HINTERNET Get() const { return m_handle.Get(); }

private:
    WinHttpHandle m_handle;
    std::wstring m_strUserAgent;
};

// A connection to the server of one link, in a session of its own. The request that uses it shares it, so that it
// closes only after the request.
class WinHttpConnection
{
public:
    // False for an empty link, one that does not read as a URL, or when the system makes no handle.
    bool Initialize(const std::wstring& url);

    HINTERNET Get() const { return m_handle.Get(); }
    bool IsSecure() const;

    // The path and the query exactly as the link has them: escapes stay escapes.
    std::wstring GetObjectName() const { return m_url.GetUrlPath() + m_url.GetObjectName(); }

private:
    WinHttpSession m_session; // closed last
    WinHttpHandle m_handle;
    WinHttpUrl m_url{L""};
};
