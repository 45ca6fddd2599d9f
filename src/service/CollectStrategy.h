// The collect strategy: which user operations the service wants. As JSON it maps each operator type to its operators.
#pragma once

#include "base/ThreadJob.h"
#include "tracking/DomainApiRecord.h"

#include <string_view>

// Members in the order of their names, and operators in the order of their array. Whatever is neither gives no pair.
CollectStrategy ParseCollectStrategy(std::string_view json);

// At start-up: reads the default strategy from its file.
void GetLocalCollectStrategy();

// Stores a domain's strategy in its record and in its file, as it came. An empty text changes nothing.
void SaveCollectStrategy(const std::wstring& domain, const std::string& json);

// Queues the fetch of the domain's strategy, when the service library is loaded, from a copy of the domain's record
// as it stands now. A domain without a record has no initialised service, so nothing is queued for it.
void QueueCollectStrategyJob(const std::wstring& domain);

// Fetches and saves the strategy of a domain whose service is initialised.
class CKC_JobGetCollectStrategy : public CKC_ThreadJob
{
public:
    explicit CKC_JobGetCollectStrategy(DomainApiRecord record) : m_record(std::move(record)) {}

    void Run(CKC_Thread& worker) override;

private:
    DomainApiRecord m_record;
};
