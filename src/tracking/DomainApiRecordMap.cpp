#include "tracking/DomainApiRecordMap.h"

#include "localservice/KVTSDKImport.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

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

std::vector<std::wstring> DomainApiRecordMap::Domains() const
{
    const std::scoped_lock lock(m_lock);
    std::vector<std::wstring> domains;
    for (const auto& [domain, record] : m_records)
        domains.push_back(domain);
    return domains;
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
    // Taken out under the lock and given back outside it: every thread takes this lock, and the library may take its
    // time.
    std::vector<char*> texts;
    {
        const std::scoped_lock lock(m_lock);
        for (auto& [domain, record] : m_records)
        {
            if (char* const text = std::exchange(record.initPromptText, nullptr))
                texts.push_back(text);
        }
    }
    for (char* const text : texts)
        ReleaseKVTString(text);
}

void DomainApiRecordMap::Clear()
{
    ReleaseInitPromptTexts();
    const std::scoped_lock lock(m_lock);
    m_records.clear();
}
