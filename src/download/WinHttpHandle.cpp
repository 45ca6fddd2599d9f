#include "download/WinHttpHandle.h"

#include "base/Text.h"
#include "core/GlobalHandler.h"

bool WinHttpSession::Open(const std::wstring& userAgent)
{
    m_strUserAgent = userAgent;
    m_handle.Reset(WinHttpOpen(m_strUserAgent.c_str(), WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                               WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC));
    // The library loads at its first call. Its own threads go on in its code after a request's last callback, and
    // would meet it unmapped if our unload took the last reference to it: it stays until the process ends, as in an
    // editor that uses it itself.
    static const bool pinned = [] {
        HMODULE library = nullptr;
        return GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, L"winhttp.dll", &library) != FALSE;
    }();
    if (!pinned)
        m_handle.Reset();
    return static_cast<bool>(m_handle);
}

bool WinHttpConnection::Initialize(const std::wstring& url)
{
    m_handle.Reset();
    if (!m_session.Open(CGlobalHandler::GetInstance().GetUserAgent()) || url.empty())
        return false;

    m_url = WinHttpUrl(url);
    if (m_url.GetHostName().empty())
        return false;
    m_handle.Reset(WinHttpConnect(m_session.Get(), m_url.GetHostName().c_str(), m_url.GetPort(), 0));
    return static_cast<bool>(m_handle);
}

bool WinHttpConnection::IsSecure() const
{
    return EqualsIgnoringCase(m_url.GetScheme(), L"https");
}
