#include "localservice/DataStorage.h"

#include "localservice/CommunicationThread.h"
#include "service/OwnerLookup.h"

#include <mutex>

namespace
{
// What a look-up that is still waiting for the service gets at shut-down. It keeps its own state and the libraries
// loaded, so it may go on after that.
constexpr DWORD OwnerLookupGraceMs = 20;
} // namespace

CDataStorage::CDataStorage() : ownerLookups(std::make_shared<OwnerLookups>()) {}

bool CDataStorage::HasQueuedOperations()
{
    const std::scoped_lock lock(queueLock);
    return !operationQueue.empty();
}

CDataStorage::~CDataStorage()
{
    for (const UniqueKernelHandle& lookup : ownerThreads)
        WaitForSingleObject(lookup.Get(), OwnerLookupGraceMs);
}

void CDataStorage::CloseDataStorageThread()
{
    if (!thread)
        return;
    // A thread that gave up on its sends just before leaves its records to a reconnection that no longer comes: they
    // get one more thread, so that nothing is lost at quit while the service takes records.
    if (WaitForSingleObject(thread.Get(), 0) == WAIT_OBJECT_0 && HasQueuedOperations())
    {
        sendErrors = 0;
        StartCommunicationThread(*this);
    }
    stopFlag = true;
    WaitForSingleObject(thread.Get(), INFINITE);
    thread.Reset();
}
