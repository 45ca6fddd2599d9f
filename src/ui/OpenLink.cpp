#include "ui/OpenLink.h"

#include "base/Text.h"
#include "service/VTLServerManager.h"
#include "tracking/DomainAccess.h"
#include "ui/SystemBrowser.h"

std::wstring ServerOfServicePage(const std::wstring& url)
{
    const std::optional<std::wstring> domain = FindDomainOfSite(url);
    return domain && CVTLServerManager::GetvTLServer(*domain) ? *domain : L"";
}

bool IsServicePage(const std::wstring& url)
{
    return !ServerOfServicePage(url).empty();
}

bool KeepOffServicePageOut(const std::wstring& url)
{
    if (IsServicePage(url))
        return false;
    OpenInSystemBrowser(url);
    return true;
}

int OpenLinkCallback(void*, int, const wchar_t* url, int* handled)
{
    if (handled)
        *handled = 1;
    OpenInSystemBrowser(TextOrEmpty(url));
    return 1;
}

int FollowServiceLinksOnly(void*, int, const wchar_t* url, int* handled)
{
    if (!KeepOffServicePageOut(TextOrEmpty(url)))
        return 0;
    if (handled)
        *handled = 1;
    return 1;
}
