#pragma once

#include "tracking/Operations.h"
#include "win/Handle.h"
#include "win/KeepAlive.h"
#include "win/SpinLock.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class OwnerLookups;

// The communication state, which the user-interface thread shares with the threads that talk to the services.
struct CDataStorage
{
    CDataStorage();
    CDataStorage(const CDataStorage&) = delete;
    CDataStorage& operator=(const CDataStorage&) = delete;

    // Gives each owner look-up that still runs a moment to end; none of them needs this object afterwards.
    ~CDataStorage();

    // The unload's last drain: the queue gets a thread when it has none, which ends once the queue is empty, and this
    // waits for it at most that long. A thread that is not done by then ends after the call that it is in, and what it
    // did not send goes with this object. No thread starts afterwards.
    void CloseDataStorageThread(DWORD limitMs);

    bool HasQueuedOperations();

    // The host is about to quit: whatever waits or retries gives up. It is never cleared.
    std::atomic<bool> quitFlag = false;

    // A rights-managed clone's information, which the clone command sends itself. Written on the upload thread while
    // the user-interface thread waits for it, and read there afterwards.
    std::string parkedDocInfo;

    // The communication thread. The job worker starts it first, and after that only the user-interface thread.
    std::atomic<bool> stopFlag = false;
    UniqueKernelHandle thread;           // the newest one; the user-interface thread's and the starting job's
    std::atomic<int> sendErrors = 0;     // consecutive failed sends
    std::atomic<bool> abandoned = false; // the unload waits no longer for the last drain

    // While set, no operation is collected. The user-interface thread's own.
    bool collectionPaused = false;

    SpinLock queueLock;                         // guards the three below; the domain map's lock may be taken inside it
    std::deque<OperationRecord> operationQueue; // first in, first out
    bool draining = false; // a thread drains the queue; it gives that up in the pass that decides to end
    bool closed = false;   // the unload has drained the queue for the last time

    // Shared with the look-up threads, which may outlive this object.
    const std::shared_ptr<OwnerLookups> ownerLookups;
    std::vector<UniqueKernelHandle> ownerThreads; // the user-interface thread's own
};

// Made before the plug-in's first thread starts, and emptied at the end of the unload. Work that outlives that holds it
// through its keep-alive.
inline SharedSlot<CDataStorage> g_pDataStorage;

inline bool IsQuitting()
{
    return !g_pDataStorage || g_pDataStorage->quitFlag;
}
