#include "ui/OpenLink.h"

#include "base/Text.h"
#include "service/ServiceUrls.h"
#include "service/VTLServerManager.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainAccess.h"
#include "ui/SystemBrowser.h"

std::wstring ServerOfServicePage(const std::wstring& url)
{
    // A server that the library has set up may have no record yet; whatever it finds must still be on the page's site.
    std::wstring domain = FindDomainOfSite(url).value_or(L"");
    if (domain.empty())
        domain = CVeltraServerManager::GetDomainByHost(url);
    return IsOnServer(url, domain) && CVTLServerManager::GetvTLServer(domain) ? domain : L"";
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
