#include "service/OwnerLookup.h"

#include "base/Text.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "localservice/KVTSDKImport.h"
#include "localservice/TrackerWnd.h"
#include "service/VeltraServerManager.h"
#include "win/Thread.h"

#include <algorithm>
#include <mutex>

std::optional<OwnerJob> OwnerLookups::GetOwnerJob(Document id) const
{
    const std::scoped_lock lock(m_lock);
    const auto job = std::ranges::find(m_jobs, id, &OwnerJob::id);
    return job == m_jobs.end() ? std::nullopt : std::optional(*job);
}

void OwnerLookups::SetOwnerJob(OwnerJob job)
{
    const std::scoped_lock lock(m_lock);
    if (const auto listed = std::ranges::find(m_jobs, job.id, &OwnerJob::id); listed != m_jobs.end())
        *listed = std::move(job);
    else
        m_jobs.push_back(std::move(job));
}

void OwnerLookups::TakeOwnerJob(Document id)
{
    const std::scoped_lock lock(m_lock);
    if (const auto listed = std::ranges::find(m_jobs, id, &OwnerJob::id); listed != m_jobs.end())
        m_jobs.erase(listed);
}

namespace
{
// On a thread of its own, which the shut-down does not wait for: it holds the list that it needs, and its keep-alive
// the library.
void LookUpOwner(OwnerLookups& lookups, Document id)
{
    std::optional<OwnerJob> job = lookups.GetOwnerJob(id);
    if (!job)
        return;
    const std::optional<std::string> owner =
        CVeltraServerManager::GetDocOwnerID(job->domain, WideToMultiByteString(job->docId));
    if (!owner || job->found)
        return;

    job->ownerUserId = *owner;
    job->found = true;
    lookups.SetOwnerJob(std::move(*job));
    PostTrackerMessage(WM_TRACKER_DOC_OWNER_FOUND, reinterpret_cast<WPARAM>(id));
}
} // namespace

LookupStart StartOwnerLookup(CDataStorage& state, const TrackedDocRecord& record)
{
    if (!IsServiceLibraryLoaded())
        return LookupStart::NoLibrary;

    state.ownerLookups->SetOwnerJob(
        {.id = record.doc, .docId = record.docIdUrl, .domain = record.ServiceDomain(), .found = record.ownerFound});
    UniqueKernelHandle thread =
        StartThread([lookups = state.ownerLookups, id = record.doc] { LookUpOwner(*lookups, id); });
    if (!thread)
        return LookupStart::NoThread;
    state.ownerThreads.push_back(std::move(thread));
    return LookupStart::Started;
}

void StartOwnerLookups(CDataStorage& state)
{
    // A copy: a look-up that cannot start must not leave the list half visited.
    const std::vector<TrackedDocRecord> records = theApp.m_openDocs;
    for (const TrackedDocRecord& record : records)
    {
        if (record.tracked && record.ownerUserId.empty())
            StartOwnerLookup(state, record);
    }
}

void OnDocOwnerFound(CDataStorage& state, Document id)
{
    const std::optional<OwnerJob> job = state.ownerLookups->GetOwnerJob(id);
    state.ownerLookups->TakeOwnerJob(id);
    const auto listed = std::ranges::find(theApp.m_openDocs, id, &TrackedDocRecord::doc);
    // The document may have been closed while its owner was asked for; its handle is then no longer the host's.
    if (!job || listed == theApp.m_openDocs.end())
        return;

    TrackedDocRecord record = *listed;
    record.ownerUserId = job->ownerUserId;
    record.ownerFound = job->found;
    theApp.SetDocRecord(std::move(record));
    QueueGetDocOpenMessage(id);
}
