#include "tracking/CollectFilter.h"

#include "core/GlobalHandler.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "tracking/DomainApiRecordMap.h"

#include <algorithm>

namespace
{
// Documents of this host type report comments that the service does not take.
constexpr int CommentlessDocType = 5;
constexpr wchar_t Comment[] = L"Comment";

// The claims of the plug-in handlers that leave the decision to the user's data-collection setting.
bool FollowsUserSetting(int claim)
{
    constexpr int UserDecides = 2;
    return claim == TrackedDocRecord::Unclaimed || claim == UserDecides;
}

OperationRecord MakeOperationRecord(const TrackedDocRecord& record, OperationDesc&& operation)
{
    return {{
        .type = UserOperationType,
        .cAppID = record.cAppID,
        .cDocID = record.docIdUrl,
        .cVersionID = record.versionIdUrl,
        .domain = record.ServiceDomain(),
        .cUserID = record.userId,
        .startTime = std::move(operation.startTime),
        .docName = record.fileName,
        .docPath = record.filePath,
        .docURI = record.docURI,
        .operatorType = std::move(operation.operatorType),
        .operatorName = std::move(operation.operatorName),
        .operands = std::move(operation.operands),
        .userIdNeeded = record.signInState != 0,
    }};
}
} // namespace

void AddUserOperation(const TrackedDocRecord& record, OperationDesc operation)
{
    if (!g_pDataStorage || !IsOperationCollected(record.doc, operation.operatorType, operation.operatorName))
        return;
    if (operation.operatorType == Comment && operation.operatorName == Comment && record.doc &&
        HostDocGetType(record.doc) == CommentlessDocType)
        return;

    OperationRecord queued = MakeOperationRecord(record, std::move(operation));
    const std::scoped_lock lock(g_pDataStorage->queueLock);
    g_pDataStorage->operationQueue.push_back(std::move(queued));
}

bool IsOperationCollected(Document doc, const std::wstring& operatorType, const std::wstring& operatorName)
{
    if (!g_pDataStorage || g_pDataStorage->collectionPaused)
        return false;
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    if (FollowsUserSetting(record.claim) && !CGlobalHandler::ReloadCollectSettings())
        return false;
    return MatchCollectStrategy(record.ServiceDomain(), operatorType, operatorName);
}

bool MatchCollectStrategy(const std::wstring& domain, const std::wstring& operatorType,
                          const std::wstring& operatorName)
{
    // Without a strategy cached from an earlier run, everything is collected for the whole of this one.
    const DomainApiRecordMap& records = DomainApiRecordMap::GetInstance();
    if (records.defaultCollectStrategy.empty())
        return true;

    const auto record = records.Find(domain);
    const CollectStrategy& strategy =
        record && !record->collectStrategy.empty() ? record->collectStrategy : records.defaultCollectStrategy;
    return std::ranges::find(strategy, std::pair(operatorType, operatorName)) != strategy.end();
}

bool IsAutoCreateVersionCollected(const std::wstring& domain)
{
    return MatchCollectStrategy(domain, L"vTLCreate", L"SaveAutoCreateVersionID");
}
