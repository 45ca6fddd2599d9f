#include "tracking/DomainApiRecordMap.h"

#include "localservice/KVTSDKImport.h"

#include <algorithm>
#include <climits>
#include <cstdint>

DomainApiRecordMap& DomainApiRecordMap::GetInstance()
{
    static DomainApiRecordMap instance;
    return instance;
}

std::optional<DomainApiRecord> DomainApiRecordMap::Find(const std::wstring& domain) const
{
    const std::scoped_lock lock(m_lock);
    const auto entry = m_records.find(domain);
    return entry == m_records.end() ? std::nullopt : std::optional(entry->second);
}

void DomainApiRecordMap::Set(const std::wstring& domain, DomainApiRecord record)
{
    record.domain = domain;
    Update(domain, [&](DomainApiRecord& stored) { stored = std::move(record); });
}

bool DomainApiRecordMap::HasLocalServiceState(LocalServiceState state) const
{
    const std::scoped_lock lock(m_lock);
    return state != LocalServiceState::NotAsked &&
           std::ranges::any_of(m_records, [&](const auto& entry) { return entry.second.lsState == state; });
}

int DomainApiRecordMap::TotalUntreatedNotify() const
{
    const std::scoped_lock lock(m_lock);
    std::int64_t total = 0; // the counts come from outside
    for (const auto& [domain, record] : m_records)
        total += record.untreatedNotify;
    return static_cast<int>(std::clamp<std::int64_t>(total, INT_MIN, INT_MAX));
}

void DomainApiRecordMap::ClearUntreatedNotify()
{
    const std::scoped_lock lock(m_lock);
    for (auto& [domain, record] : m_records)
        record.untreatedNotify = 0;
}

void DomainApiRecordMap::ReleaseInitPromptTexts()
{
    const std::scoped_lock lock(m_lock);
    for (auto& [domain, record] : m_records)
    {
        if (char* const text = std::exchange(record.initPromptText, nullptr))
            ReleaseKVTString(text);
    }
}

void DomainApiRecordMap::Clear()
{
    ReleaseInitPromptTexts();
    const std::scoped_lock lock(m_lock);
    m_records.clear();
}
