// Who owns each open tracked document, asked on a thread for each document, and the open message that the owner set.
#pragma once

#include "sdk/HostDocument.h"
#include "tracking/TrackedDocRecord.h"
#include "win/SpinLock.h"

#include <optional>
#include <string>
#include <vector>

struct CDataStorage;

// One owner question. Its id is the document's handle.
struct OwnerJob
{
    Document id = nullptr;
    std::wstring docId{};
    std::wstring domain{};
    std::string ownerUserId{};
    bool found = false;
};

// The questions in progress, at most one for each document. Any thread may use it.
class OwnerLookups
{
public:
    std::optional<OwnerJob> GetOwnerJob(Document id) const;
    void SetOwnerJob(OwnerJob job); // replaces the job with the same id
    void TakeOwnerJob(Document id);

private:
    mutable SpinLock m_lock; // guards m_jobs
    std::vector<OwnerJob> m_jobs;
};

enum class LookupStart
{
    Started = 0,
    NoThread = -1,
    NoLibrary = -2,
};

// For the user-interface thread.
LookupStart StartOwnerLookup(CDataStorage& state, const TrackedDocRecord& record);
// Each open tracked document whose owner is not known.
void StartOwnerLookups(CDataStorage& state);

// Takes the answer of a look-up that found an owner.
void OnDocOwnerFound(CDataStorage& state, Document id);

// Has the worker fetch the document's open message, which the tracker window then shows.
void QueueGetDocOpenMessage(Document doc);
void ShowOpenMessage(Document doc, const std::wstring& message);
