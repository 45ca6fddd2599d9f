#include "service/VeltraServerManager.h"

#include "base/TraceLog.h"
#include "service/ServiceLibrary.h"
#include "service/VTLServerManager.h"

namespace
{
// One of the two ways to a server, with the names under which it is logged.
struct ServerLookup
{
    const char* operation;
    const char* argumentLabel;
    const char* finderName;
    VTLServer* (VTLPlatform::*find)(const wchar_t*);
};

constexpr ServerLookup ByDomain{"CVeltraServerManager::GetWebServiceURLByDomain", "FindVTLServerByDomain Domain",
                                "FindVTLServerByDomain", &VTLPlatform::FindVTLServerByDomain};
constexpr ServerLookup ByHost{"CVeltraServerManager::GetWebServiceURLByHost", "HostURL", "FindVTLServerByHost",
                              &VTLPlatform::FindVTLServerByHost};

std::optional<std::wstring> GetWebServiceURL(const ServerLookup& lookup, const std::wstring& serverName,
                                             const std::string& key)
{
    TraceLogA("%s", lookup.operation);
    VTLPlatform* const platform = GetPlatform(lookup.operation);
    if (!platform)
        return std::nullopt;

    TraceLogA("%s %s=[%s]", lookup.operation, lookup.argumentLabel, serverName);
    VTLServer* const server = (platform->*lookup.find)(serverName.c_str());
    if (!server)
    {
        TraceLogA("%s End: %s nullptr", lookup.operation, lookup.finderName);
        return std::nullopt;
    }

    const auto url = AskLibrary<wchar_t>([&](wchar_t** out) { return server->GetApiURL(key.c_str(), out); });
    TraceLogA("%s GetApiURL Key=[%s], URL=[%s]", lookup.operation, key, url.Text());
    return url.Succeeded() ? std::optional(url.Text()) : std::nullopt;
}
} // namespace

std::optional<std::wstring> CVeltraServerManager::GetWebServiceURLByDomain(const std::wstring& domain,
                                                                           const std::string& key)
{
    return GetWebServiceURL(ByDomain, domain, key);
}

std::optional<std::wstring> CVeltraServerManager::GetWebServiceURLByHost(const std::wstring& hostUrl,
                                                                         const std::string& key)
{
    return GetWebServiceURL(ByHost, hostUrl, key);
}

std::wstring CVeltraServerManager::GetCurrentDomain()
{
    VTLPlatform* const platform = GetPlatform("CVeltraServerManager::GetCurrentDomain");
    if (!platform)
        return {};
    return AskLibrary<wchar_t>([&](wchar_t** out) { return platform->GetCurrentDomain(out); }).Text();
}

std::wstring CVeltraServerManager::GetDomainByHost(const std::wstring& hostUrl)
{
    VTLPlatform* const platform = GetPlatform();
    VTLServer* const server = platform ? platform->FindVTLServerByHost(hostUrl.c_str()) : nullptr;
    if (!server)
        return {};

    // This operation's result says nothing; only its text does.
    wchar_t* domain = nullptr;
    server->GetDomain(&domain);
    return TakeLibraryText(domain).value_or(L"");
}

std::optional<std::string> CVeltraServerManager::GetDocOwnerID(const std::wstring& domain, const std::string& docIdAnsi)
{
    constexpr char operation[] = "CVeltraServerManager::GetDocOwnerID";
    VTLServer* const server = CVTLServerManager::GetServerFor(operation, domain);
    if (!server)
        return std::nullopt;

    const auto owner = AskLibrary<char>([&](char** out) { return server->GetDocOwnerID(docIdAnsi.c_str(), out); });
    TraceLogA("%s End: OwnerUserID=[%s], ErrorCode=[%d]", operation, owner.Text(), owner.code);
    return owner.Succeeded() ? std::optional(owner.Text()) : std::nullopt;
}
