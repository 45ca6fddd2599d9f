#include "service/CollectStrategy.h"

#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "base/ThreadController.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "localservice/KVTSDKImport.h"
#include "service/VTLServerManager.h"
#include "tracking/DomainApiRecordMap.h"

CollectStrategy ParseCollectStrategy(std::string_view json)
{
    CollectStrategy strategy;
    const Json::Value root = ParseJson(json);
    if (!root.isObject())
        return strategy;

    for (const std::string& type : root.getMemberNames())
    {
        const Json::Value& operators = FindMember(root, type);
        if (!operators.isArray())
            continue;
        for (const Json::Value& name : operators)
        {
            if (IsScalar(name))
                strategy.emplace_back(MultiByteToWideString(type), asWString(name));
        }
    }
    return strategy;
}

void GetLocalCollectStrategy()
{
    const std::string json = ReadWholeFile(GetCollectStrategyFilePath(L"")).value_or("");
    DomainApiRecordMap::GetInstance().defaultCollectStrategy = ParseCollectStrategy(json);
}

void SaveCollectStrategy(const std::wstring& domain, const std::string& json)
{
    if (json.empty())
        return;

    CollectStrategy strategy = ParseCollectStrategy(json);
    DomainApiRecordMap::GetInstance().Update(domain, [&](DomainApiRecord& record) {
        record.collectStrategyText = json;
        record.collectStrategy = std::move(strategy);
    });
    WriteWholeFile(GetCollectStrategyFilePath(domain), json);
}

void QueueCollectStrategyJob(const std::wstring& domain)
{
    if (!IsServiceLibraryLoaded() || !theApp.m_pThreadController)
        return;
    if (std::optional<DomainApiRecord> record = DomainApiRecordMap::GetInstance().Find(domain))
        theApp.m_pThreadController->AddJob(std::make_unique<CKC_JobGetCollectStrategy>(std::move(*record)));
}

void CKC_JobGetCollectStrategy::Run(CKC_Thread&)
{
    if (IsQuitting() || m_record.initState != InitState::Initialised)
        return;
    if (!IsServiceLibraryLoaded())
        return;
    if (const auto json = CVTLServerManager::GetServiceCollectStrategy(m_record.domain))
        SaveCollectStrategy(m_record.domain, *json);
}
