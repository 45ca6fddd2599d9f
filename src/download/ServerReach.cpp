#include "download/ServerReach.h"

#include <windows.h>

#include <wininet.h>

bool CanReachServer(const std::wstring& url)
{
    return InternetCheckConnectionW(url.c_str(), FLAG_ICC_FORCE_CONNECTION, 0);
}
