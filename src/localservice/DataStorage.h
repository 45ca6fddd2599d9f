#pragma once

#include <atomic>
#include <memory>

// The communication state, which the user-interface thread shares with the threads that talk to the services.
struct CDataStorage
{
    // The host is about to quit: whatever waits or retries gives up. It is never cleared.
    std::atomic<bool> quitFlag = false;
};

// Made before the plug-in's first thread starts, and deleted after the job worker has ended.
inline std::unique_ptr<CDataStorage> g_pDataStorage;

inline bool IsQuitting()
{
    return !g_pDataStorage || g_pDataStorage->quitFlag;
}
