// The thread that drains the operation queue into the local service, one record each 10 ms.
#pragma once

struct CDataStorage;

// After this many failed sends in a row the thread ends and asks the tracker window to link the service again.
inline constexpr int FailedSendsBeforeReconnect = 5;

// Starts the thread unless one drains the queue already, or the unload has drained it for the last time. The count of
// failed sends stays as it is. From any thread.
void StartCommunicationThread(CDataStorage& state);

// The same, for a caller that holds the queue lock.
void StartCommunicationThreadLocked(CDataStorage& state);

// At quit and at sign-out: queued operations stop waiting for a user id and go as they are.
void ClearUserIdWait(CDataStorage& state);

// The same moments: no open document's operations wait for a user id any longer. For the user-interface thread.
void ResetOpenDocFlags();
