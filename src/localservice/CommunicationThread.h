// The thread that drains the operation queue into the local service, one record each 10 ms.
#pragma once

struct CDataStorage;

// Closes the handle of a thread that has ended and starts a new one. The count of failed sends stays as it is.
void StartCommunicationThread(CDataStorage& state);

// At quit and at sign-out: queued operations stop waiting for a user id and go as they are.
void ClearUserIdWait(CDataStorage& state);

// The same moments: no open document's operations wait for a user id any longer. For the user-interface thread.
void ResetOpenDocFlags();
