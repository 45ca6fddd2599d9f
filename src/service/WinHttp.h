#pragma once

#include "service/RequestHeaders.h"
#include "win/Handle.h"
#include "win/WinHttpUrl.h"

#include <string>

// Declared here because <wininet.h> cannot share a source file with <winhttp.h>.
void CloseInternetHandle(void* handle);

// A synchronous GET over WinINet, with the system's proxy settings and certificate rules. It belongs to one thread.
// Every wait has a time limit, so that a silent server cannot hold up the editor's exit.
class CWinHttp
{
public:
    CWinHttp(const std::wstring& url, const RequestHeaders& headers);

    // Runs the request and gives the body, whatever the status. After a failure that is what had arrived; a response
    // without a Content-Length counts as empty.
    std::string Post() const;

private:
    using InternetHandle = UniqueHandle<void*, CloseInternetHandle>;

    struct WinHttpRequestContext
    {
        InternetHandle connection;
        InternetHandle request; // closed first; empty after a failure
    };

    WinHttpRequestContext OpenRequest() const;
    bool SendRequest(void* request) const;
    static std::string ReadResponse(void* request);

    WinHttpUrl m_url;
    std::wstring m_headerBlock;
    InternetHandle m_session;
};
