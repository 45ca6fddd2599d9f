#pragma once

#include <cstdint>
#include <string>

// A URL taken apart by the system, up to its fragment, which is for the page and never goes to a server. Of one that it
// cannot take apart, every part is empty.
class WinHttpUrl
{
public:
    explicit WinHttpUrl(std::wstring url);

    std::wstring GetScheme() const { return Text(m_scheme); }
    std::wstring GetHostName() const { return Text(m_hostName); }
    std::wstring GetUrlPath() const { return Text(m_path); }

    // The query from its "?" on.
    std::wstring GetObjectName() const { return Text(m_extraInfo); }

    // The URL's own port, else that of its scheme, else 80.
    std::uint16_t GetPort() const { return m_port; }

    // Whether the URL names a user or a password before its host.
    bool HasUserInfo() const { return m_hasUserInfo; }

    // The URL as it was written, up to the end of its host name.
    std::wstring GetTextThroughHostName() const { return m_url.substr(0, m_hostName.start + m_hostName.length); }

private:
    struct Range
    {
        size_t start = 0;
        size_t length = 0;
    };

    std::wstring Text(Range range) const { return m_url.substr(range.start, range.length); }

    std::wstring m_url;
    Range m_scheme, m_hostName, m_path, m_extraInfo;
    std::uint16_t m_port = 80;
    bool m_hasUserInfo = false;
};
