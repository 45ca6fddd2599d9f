#include "localservice/DataStorage.h"

#include "base/TraceLog.h"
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

void CDataStorage::CloseDataStorageThread(DWORD limitMs)
{
    {
        const std::scoped_lock lock(queueLock);
        // A thread that gave up on its sends leaves its records to a reconnection that no longer comes: they get one
        // more thread, so that nothing is lost at quit while the service takes records.
        if (thread && !draining && !operationQueue.empty())
        {
            sendErrors = 0;
            StartCommunicationThreadLocked(*this);
        }
        closed = true;
    }
    // Nothing starts a thread or changes the handle any more.
    stopFlag = true;
    // A send that the local service does not answer must not hold up the host's exit. The thread's keep-alive holds
    // this object and the library until its call returns.
    if (thread && WaitForSingleObject(thread.Get(), limitMs) == WAIT_TIMEOUT)
    {
        TraceLogW(L"CloseDataStorageThread: the last drain is left unfinished");
        abandoned = true;
    }
    thread.Reset();
}
