#include "tracking/DomainAccess.h"

#include "base/HostStrings.h"
#include "service/ServiceUrls.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainApiRecordMap.h"

namespace
{
DomainApiRecord RecordOf(const std::wstring& domain)
{
    return DomainApiRecordMap::GetInstance().Find(domain).value_or(DomainApiRecord());
}
} // namespace

std::wstring GetDomainAppId(const std::wstring& domain)
{
    return RecordOf(domain.empty() ? CVeltraServerManager::GetCurrentDomain() : domain).cAppID;
}

void SetDomainAppId(const std::wstring& domain, const std::wstring& appId)
{
    DomainApiRecordMap::GetInstance().Update(domain, [&](DomainApiRecord& record) { record.cAppID = appId; });
}

std::string GetDomainUserId(const std::wstring& domain)
{
    return RecordOf(domain).userid;
}

std::string GetDomainUserToken(const std::wstring& domain)
{
    return RecordOf(domain).usertoken;
}

std::string GetDomainUserEmail(const std::wstring& domain)
{
    return RecordOf(domain).useremail;
}

std::optional<std::wstring> FindDomainOfSite(const std::wstring& address)
{
    for (std::wstring& domain : DomainApiRecordMap::GetInstance().Domains())
    {
        if (IsOnServer(address, domain))
            return std::move(domain);
    }
    return std::nullopt;
}

void GetCurrentAppIdEntry(WideString domain, ByteString* appId)
{
    Answer(appId, GetDomainAppId(TextOf(domain)));
}
