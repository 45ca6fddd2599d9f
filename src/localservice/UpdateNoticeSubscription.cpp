#include "localservice/UpdateNoticeSubscription.h"

#include "base/HostFacts.h"
#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/VeltraApp.h"
#include "localservice/LocalServiceImport.h"
#include "sdk/HostApp.h"
#include "tracking/DomainAccess.h"
#include "win/Module.h"

#include <algorithm>

namespace
{
// The documents' handles, so that a loop over them survives a change of the list.
std::vector<Document> OpenDocs()
{
    std::vector<Document> docs;
    for (const TrackedDocRecord& record : theApp.m_openDocs)
        docs.push_back(record.doc);
    return docs;
}

TrackedDocRecord* FindOpenDoc(Document doc)
{
    const auto record = std::ranges::find(theApp.m_openDocs, doc, &TrackedDocRecord::doc);
    return record == theApp.m_openDocs.end() ? nullptr : &*record;
}
} // namespace

void SubscribeUserid(const std::wstring& domain)
{
    if (!theApp.m_pCloudLogin || HostExtIsServiceOff())
        return;
    const std::string token = GetDomainUserToken(domain);
    if (token.empty())
        return;

    const std::string appId = WideToMultiByteString(GetDomainAppId(domain), CP_ACP);
    const std::wstring hostPath = GetModulePath(nullptr);
    const std::string hostVersion = GetHostAppVersion();
    const std::string language = WideToUtf8String(GetUILanguage());
    const std::string registryPath = GetHostRegistryPath();
    const std::string domainText = WideToUtf8String(domain);
    const SubscribeUseridInfo user{token.c_str(),    appId.c_str(),        hostPath.c_str(),   hostVersion.c_str(),
                                   language.c_str(), registryPath.c_str(), domainText.c_str(), IsLumora() ? 1 : 0};
    CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_SubscribeUserid, &user, domainText.c_str());
}

void UnSubscribeUserid(const std::wstring& domain)
{
    if (!theApp.m_pCloudLogin)
        return;
    const std::string token = GetDomainUserToken(domain);
    CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_UnSubscribeUserid, IsLumora() ? 1 : 0, token.c_str(),
               WideToUtf8String(domain).c_str());
}

void AddUpdateNotificationDoc()
{
    if (HostExtIsServiceOff())
        return;

    for (const Document doc : OpenDocs())
    {
        TrackedDocRecord* const record = FindOpenDoc(doc);
        if (!record)
            continue;
        const std::wstring domain = record->ServiceDomain();
        record->userId = GetDomainUserId(domain); // every open document's, tracked or not
        if (record->userId.empty() || !record->tracked)
            continue;

        if (!record->updateNotificationMgr)
            record->updateNotificationMgr = theApp.MakeUpdateNotificationMgr(doc);

        // Copies: the record may go while the library works.
        const std::string userId = record->userId;
        const std::wstring docIdUrl = record->docIdUrl;
        const std::wstring versionIdUrl = record->versionIdUrl;
        if (AddUpdateNotificationDocCall(domain, GetDomainUserToken(domain), WideToUtf8String(docIdUrl),
                                         WideToUtf8String(versionIdUrl)) == 0)
            TraceLogA("AddUpdateNotificationDoc SUCCESS userid:%s,docid:%s", userId, docIdUrl);
        else
            TraceLogA("AddUpdateNotificationDoc FAILED userid:%s,docid:%s", userId, docIdUrl);
    }
}

void DelUpdateNotificationDoc(const std::wstring& domain, const std::string& token)
{
    for (const Document doc : OpenDocs())
    {
        // The documents of the other servers keep their notices: their user is still signed in there.
        const TrackedDocRecord* const listed = FindOpenDoc(doc);
        if (!listed || !EqualsIgnoringCase(listed->ServiceDomain(), domain))
            continue;
        const TrackedDocRecord record = *listed;
        if (DelUpdateNotificationDocCall(record.ServiceDomain(), token, WideToUtf8String(record.docIdUrl),
                                         WideToUtf8String(record.versionIdUrl)) == 0)
        {
            TraceLogA("DelUpdateNotificationDoc SUCCESS userid:%s,docid:%s", record.userId, record.docIdUrl);
            theApp.DeleteUpdateNotificationMgr(doc);
        }
        else
            TraceLogA("DelUpdateNotificationDoc FAILED userid:%s,docid:%s", record.userId, record.docIdUrl);
    }
}

void SubscribeDocSearchNotice(const std::wstring& domain, const std::string& token, HWND window)
{
    if (HostExtIsServiceOff())
        return;
    CallExport(g_pLocalServiceImport, &LocalService_Import::KLS_SubscribeDocSearchNotice, window, token.c_str(),
               WideToUtf8String(domain).c_str());
}
