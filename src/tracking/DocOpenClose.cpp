// A document's record from the moment the host opens its file until it closes the document.
#include "base/DateTime.h"
#include "base/DocumentFacts.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "localservice/LocalServiceImport.h"
#include "sdk/HostFurniture.h"
#include "service/CloudLogin.h"
#include "service/MethodManager.h"
#include "service/OwnerLookup.h"
#include "tracking/CollectFilter.h"
#include "tracking/DocEventHandler.h"
#include "tracking/DomainAccess.h"
#include "tracking/DomainApiRecordMap.h"
#include "tracking/OpenDocuments.h"
#include "tracking/TrackingIdReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace
{
using namespace std::string_view_literals;

constexpr wchar_t ReadOnly[] = L"ReadOnly";
constexpr wchar_t Open[] = L"Open";
constexpr wchar_t Close[] = L"Close";

// The sign-in state of a document whose user is known; its operations carry the user's id.
constexpr int UserKnown = 1;

// How the service numbers the security methods that it knows.
struct SecurityOperand
{
    std::wstring_view method;
    const char* value;
};
constexpr std::array SecurityOperands{
    SecurityOperand{L"Password Encryption"sv, "1"},
    SecurityOperand{L"Certificate Encryption"sv, "2"},
    SecurityOperand{L"RMS Encryption"sv, "3"},
    SecurityOperand{L"Veltra DRM Encryption"sv, "4"},
};

// Screen readers, for whose users no page opens by itself.
constexpr std::array ScreenReaderModules{L"jhook", L"nvdaHelperRemote"};

DomainApiRecord DomainRecordOf(const std::wstring& domain)
{
    return DomainApiRecordMap::GetInstance().Find(domain).value_or(DomainApiRecord());
}

bool IsScreenReaderLoaded()
{
    return std::ranges::any_of(ScreenReaderModules, [](const wchar_t* name) { return GetModuleHandleW(name); });
}

std::string OpenOperands(const std::wstring& securityMethod)
{
    Json::Value operands;
    if (const auto known = std::ranges::find(SecurityOperands, securityMethod, &SecurityOperand::method);
        known != SecurityOperands.end())
        operands["DocSecurity"] = known->value;
    operands["Status"] = "1";
    return WriteCompactJson(operands);
}

// One member for each entry of the host's map; "null" for an empty map, and nothing without one.
std::string OperandsOf(StringMap map)
{
    if (!map)
        return {};
    Json::Value operands;
    for (StringMapPosition position = HostStringMapStart(map); position;)
    {
        const wchar_t* key = nullptr;
        const char* value = nullptr;
        position = HostStringMapGetNext(map, position, &key, &value);
        Member(operands, TextOrEmpty(key)) = TextOrEmpty(value);
    }
    return WriteCompactJson(operands);
}

// The user's id at the domain replaces the record's, except that a document claimed with 0 keeps an id it has.
void RefreshUserId(TrackedDocRecord& record, const std::wstring& domain)
{
    constexpr int KeepsItsUser = 0;
    const std::string userId = GetDomainUserId(domain);
    if (userId != record.userId && (record.claim != KeepsItsUser || !userId.empty()))
        record.userId = userId;
}

void SubscribeToUpdateNotices(const TrackedDocRecord& record, const std::wstring& domain, const std::string& token)
{
    const std::string docId = WideToUtf8String(record.docIdUrl);
    if (AddUpdateNotificationDocCall(domain, token, docId, WideToUtf8String(record.versionIdUrl)) == 0)
        TraceLogA("AddUpdateNotificationDoc SUCCESS userid:%s,docid:%s", record.userId, docId);
    else
        TraceLogA("AddUpdateNotificationDoc FAILED userid:%s,docid:%s", record.userId, docId);
}

void UnsubscribeFromUpdateNotices(const TrackedDocRecord& record, const std::wstring& domain, const std::string& token)
{
    const std::string docId = WideToUtf8String(record.docIdUrl);
    if (DelUpdateNotificationDocCall(domain, token, docId, WideToUtf8String(record.versionIdUrl)) == 0)
        TraceLogA("DelUpdateNotificationDoc SUCCESS userid:%s,docid:%s", record.userId, docId);
    else
        TraceLogA("DelUpdateNotificationDoc FAILED userid:%s,docid:%s", record.userId, docId);
}

// Reports the close under the ids that the document had when it opened, and ends its subscription unless another open
// document shares its ids.
void ReportClose(TrackedDocRecord record)
{
    const std::wstring domain = record.ServiceDomain();
    if (record.cAppID.empty())
        record.cAppID = GetDomainAppId(domain);
    RefreshUserId(record, domain);

    Json::Value operands;
    operands["OpenTime"] = JsonString(record.openTime);
    if (!record.prevDocIdUrl.empty())
        record.docIdUrl = record.prevDocIdUrl;
    if (!record.prevVersionIdUrl.empty())
        record.versionIdUrl = record.prevVersionIdUrl;
    AddUserOperation(record, {ReadOnly, Close, GetCurrentUtcTimeText(), WriteCompactJson(operands)});

    const DomainApiRecord domainRecord = DomainRecordOf(domain);
    if (domainRecord.lsState == LocalServiceState::Linked && !record.userId.empty() &&
        theApp.FindDocRecords(record.docIdUrl, record.versionIdUrl).size() <= 1)
        UnsubscribeFromUpdateNotices(record, domain, domainRecord.usertoken);
}

// Settles the record's end point, setting the service up for it first where that is still to do and allowed. Gives
// the end point's domain record, or nothing when the document closed while the set-up pumped messages.
std::optional<DomainApiRecord> SettleServiceDomain(TrackedDocRecord& record, bool promptsAllowed)
{
    // Without a domain of its own, the document's records go to the configured server, named by its address.
    const bool endPointIsHost = record.domain.empty();
    record.endPoint = endPointIsHost ? CMethodManager::GetRecordEndPoint() : record.domain;
    DomainApiRecord domainRecord = DomainRecordOf(record.endPoint);
    if (domainRecord.initState == InitState::NotInitialised && promptsAllowed)
    {
        const std::wstring settled = CGlobalHandler::GetInstance().DoInitApi(endPointIsHost, record.endPoint);
        if (!IsDocumentListed(record.doc))
            return std::nullopt;
        if (!settled.empty())
        {
            if (endPointIsHost)
                record.endPoint = settled;
            domainRecord = DomainRecordOf(record.endPoint);
        }
    }
    else if (domainRecord.initState != InitState::NotInitialised && endPointIsHost)
    {
        record.endPoint = domainRecord.domain;
    }
    return domainRecord;
}

// The domain's application and user, and the answer of the first plug-in that takes the document.
void TakeUserAndClaim(TrackedDocRecord& record, const DomainApiRecord& domainRecord)
{
    record.cAppID = domainRecord.cAppID;
    record.userId = domainRecord.userid;
    record.signInState = record.userId.empty() ? CCloudLogin::GetLoginState(record.endPoint) : UserKnown;
    if (theApp.m_pPluginInterface)
    {
        int claim = TrackedDocRecord::Unclaimed;
        if (theApp.m_pPluginInterface->DispatchToFirstHandler(record.doc, &claim))
            record.claim = claim;
    }
}
} // namespace

void CDocEventHandler::OnDocAddRecord(void*, Document doc, const wchar_t* path)
{
    if (!doc)
        return;
    const std::wstring filePath = TextOrEmpty(path);
    theApp.SetDocRecord({
        .doc = doc,
        .filePath = filePath,
        .fileName = GetFileNameFromPath(filePath),
        .openTime = GetCurrentUtcTimeText(),
    });
}

void CDocEventHandler::OnDocDidOpen(void*, Document doc)
{
    if (!doc)
        return;
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    if (const PdfDocument pdf = HostDocGetPdfDocument(doc))
    {
        ReadTrackingIds(pdf, record);
        theApp.SetDocRecord(record);
    }
    if (!record.tracked)
        return;

    const bool promptsAllowed = HostDocAllowsPrompts(doc) != 0;
    std::optional<DomainApiRecord> domainRecord = SettleServiceDomain(record, promptsAllowed);
    if (!domainRecord)
        return;
    if (!promptsAllowed || IsScreenReaderLoaded())
    {
        record.aboutPageAllowed = false;
    }
    else if (OnFirstUseEvent(record.endPoint, FirstUseEvent::FirstTrackedDocOpened) != FirstUseResult::NothingShown)
    {
        // The page pumped messages: the document may have closed, and the user may have signed in there.
        if (!IsDocumentListed(doc))
            return;
        record.aboutPageAllowed = false;
        domainRecord = DomainRecordOf(record.endPoint);
    }
    TakeUserAndClaim(record, *domainRecord);
    theApp.SetDocRecord(record);

    const std::wstring securityMethod = GetDocAttributeText(doc);
    AddUserOperation(record, {ReadOnly, Open, GetCurrentUtcTimeText(), OpenOperands(securityMethod)});
    record.securityMethod = securityMethod;
    theApp.SetDocRecord(record);

    if (!record.userId.empty())
    {
        if (!record.updateNotificationMgr)
        {
            record.updateNotificationMgr = theApp.MakeUpdateNotificationMgr(doc);
            theApp.SetDocRecord(record);
        }
        if (domainRecord->lsState == LocalServiceState::Linked)
            SubscribeToUpdateNotices(record, record.endPoint, domainRecord->usertoken);
    }
    if (domainRecord->initState == InitState::Initialised && g_pDataStorage)
        StartOwnerLookup(*g_pDataStorage, record);
}

void CDocEventHandler::OnDocOperation(void*, Document doc, const wchar_t* operatorType, const wchar_t* operatorName,
                                      StringMap operands)
{
    if (!doc)
        return;
    const std::wstring type = TextOrEmpty(operatorType), name = TextOrEmpty(operatorName);
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    if (!record.tracked)
    {
        // The host's form of a wrapped document shows no ids, which its file still carries.
        if (!EqualsIgnoringCase(type, ReadOnly) || !EqualsIgnoringCase(name, Open) ||
            !ReadDocFileTrackingIds(record, record.filePath))
            return;
        theApp.SetDocRecord(record);
    }

    record.userId = GetDomainUserId(record.ServiceDomain());
    AddUserOperation(record, {type, name, GetCurrentUtcTimeText(), OperandsOf(operands)});
}

void CDocEventHandler::OnDocWillClose(void*, Document doc)
{
    if (!doc)
        return;
    if (const TrackedDocRecord record = theApp.GetDocRecord(doc); record.tracked && record.filePath != record.fileName)
        ReportClose(record);
    theApp.DeleteUpdateNotificationMgr(doc);
    std::erase_if(theApp.m_openDocs, [doc](const TrackedDocRecord& record) { return record.doc == doc; });
}
