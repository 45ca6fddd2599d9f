#include "service/CachedGet.h"

#include "base/Files.h"
#include "service/WinHttp.h"

#include <wininet.h>

#include <vector>

namespace
{
// Empty without an entry, and when it has expired, which one without an expiry time has.
std::string ReadUrlCache(std::wstring url)
{
    for (size_t blank = url.find(L' '); blank != url.npos; blank = url.find(L' ', blank))
        url.replace(blank, 1, L"%20");

    DWORD size = 0;
    if (GetUrlCacheEntryInfoW(url.c_str(), nullptr, &size) || GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return {};

    // The entry's texts follow it in the same buffer.
    std::vector<INTERNET_CACHE_ENTRY_INFOW> buffer(size / sizeof(INTERNET_CACHE_ENTRY_INFOW) + 1);
    const INTERNET_CACHE_ENTRY_INFOW& entry = buffer.front();
    if (!GetUrlCacheEntryInfoW(url.c_str(), buffer.data(), &size) || !entry.lpszLocalFileName)
        return {};

    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    if (CompareFileTime(&entry.ExpireTime, &now) < 0)
        return {};
    return ReadWholeFile(entry.lpszLocalFileName).value_or("");
}
} // namespace

std::string HttpGetWithCache(const std::wstring& url, const RequestHeaders& headers)
{
    std::string cached = ReadUrlCache(url);
    return cached.empty() ? CWinHttp(url, headers).Post() : cached;
}
