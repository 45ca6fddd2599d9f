#include "win/WinHttpUrl.h"

#include <windows.h>

#include <wininet.h>

#include <algorithm>

WinHttpUrl::WinHttpUrl(std::wstring url) : m_url(std::move(url))
{
    // A length without a buffer asks for a pointer into the URL.
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = MAXDWORD;
    parts.dwUserNameLength = parts.dwPasswordLength = MAXDWORD;
    // The system would take a fragment for a part of the path, or of the query.
    const size_t beforeFragment = std::min(m_url.find(L'#'), m_url.size());
    if (!InternetCrackUrlW(m_url.c_str(), static_cast<DWORD>(beforeFragment), 0, &parts))
        return;

    const auto rangeOf = [&](const wchar_t* text, DWORD length) {
        return text && length ? Range{static_cast<size_t>(text - m_url.c_str()), length} : Range{};
    };
    m_scheme = rangeOf(parts.lpszScheme, parts.dwSchemeLength);
    m_hostName = rangeOf(parts.lpszHostName, parts.dwHostNameLength);
    m_path = rangeOf(parts.lpszUrlPath, parts.dwUrlPathLength);
    m_extraInfo = rangeOf(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    m_hasUserInfo = (parts.lpszUserName && parts.dwUserNameLength) || (parts.lpszPassword && parts.dwPasswordLength);
    if (parts.nPort != INTERNET_INVALID_PORT_NUMBER)
        m_port = parts.nPort;
}
