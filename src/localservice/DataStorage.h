#pragma once

#include "tracking/Operations.h"
#include "win/Handle.h"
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

    // Asks the communication thread to end once its queue is empty, and waits for that. Nothing when none was started.
    void CloseDataStorageThread();

    bool HasQueuedOperations();

    // The host is about to quit: whatever waits or retries gives up. It is never cleared.
    std::atomic<bool> quitFlag = false;

    // A rights-managed clone's information, which the clone command sends itself. Written on the upload thread while
    // the user-interface thread waits for it, and read there afterwards.
    std::string parkedDocInfo;

    // The communication thread. The job worker starts it first, and after that only the user-interface thread.
    std::atomic<bool> stopFlag = false;
    UniqueKernelHandle thread;
    std::atomic<int> sendErrors = 0; // consecutive failed sends

    // While set, no operation is collected. The user-interface thread's own.
    bool collectionPaused = false;

    SpinLock queueLock;                         // guards the queue; the domain map's lock may be taken inside it
    std::deque<OperationRecord> operationQueue; // first in, first out

    // Shared with the look-up threads, which may outlive this object.
    const std::shared_ptr<OwnerLookups> ownerLookups;
    std::vector<UniqueKernelHandle> ownerThreads; // the user-interface thread's own
};

// Made before the plug-in's first thread starts, and deleted after the job worker and the communication thread have
// ended.
inline std::unique_ptr<CDataStorage> g_pDataStorage;

inline bool IsQuitting()
{
    return !g_pDataStorage || g_pDataStorage->quitFlag;
}
