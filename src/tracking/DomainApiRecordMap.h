#pragma once

#include "tracking/DomainApiRecord.h"
#include "win/SpinLock.h"

#include <map>
#include <mutex>
#include <optional>
#include <vector>

// The records of all domains, for any thread. They leave the map as copies only, and none is ever removed. The
// operation queue's lock may be held while this one is taken, but never the other way round.
class DomainApiRecordMap
{
public:
    static DomainApiRecordMap& GetInstance();

    std::optional<DomainApiRecord> Find(const std::wstring& domain) const;
    std::vector<std::wstring> Domains() const;
    void Set(const std::wstring& domain, DomainApiRecord record);

    // Changes a record, a new one if need be, in one locked step: a Find and a Set would lose what another thread
    // changes between them. `change` runs under the lock, so it only assigns.
    template <typename Change>
    void Update(const std::wstring& domain, Change change)
    {
        const std::scoped_lock lock(m_lock);
        DomainApiRecord& record = m_records[domain];
        record.domain = domain;
        change(record);
    }

    // Never true for NotAsked.
    bool HasLocalServiceState(LocalServiceState state) const;

    int TotalUntreatedNotify() const;
    void ClearUntreatedNotify();

    // At shut-down, while the service client library is still loaded.
    void ReleaseInitPromptTexts();
    // At the start of a load: no domain is known.
    void Clear();

    // Outside the lock: written at start-up, before the plug-in has a thread of its own, and only read afterwards.
    CollectStrategy defaultCollectStrategy;

private:
    DomainApiRecordMap() = default;

    mutable SpinLock m_lock; // guards m_records
    std::map<std::wstring, DomainApiRecord> m_records;
};
