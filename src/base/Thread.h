#pragma once

#include "win/Handle.h"

#include <atomic>

// A thread that can be asked to stop. One owner starts and stops it. A derived class calls Stop in its destructor, so
// that Run has ended before its members do.
class CKC_Thread
{
public:
    CKC_Thread() = default;
    CKC_Thread(const CKC_Thread&) = delete;
    CKC_Thread& operator=(const CKC_Thread&) = delete;
    virtual ~CKC_Thread();

    // Takes effect at the next start.
    void SetPriority(int priority) { m_priority = priority; }

    // False when it is running already, or when no thread could be made.
    bool Start();

    // True from the start until the thread is asked to stop.
    bool IsRunning() const { return m_running; }
    DWORD GetThreadId() const { return ::GetThreadId(m_thread.Get()); }

    void Resume();

    void Stop() { StopAndWait(INFINITE); }

    // Ends the thread by force when the time runs out, which leaves the locks that it holds taken. False then.
    bool StopAndWait(DWORD milliseconds);

    // Asks the thread to stop and waits that long for it. When the time runs out it goes on, untouched, to end on its
    // own; false then.
    bool AskToStopWithin(DWORD milliseconds);

protected:
    virtual void Run() = 0;

    // For Run: pauses, but not beyond a request to stop. True when there is one.
    bool WaitForStop(DWORD milliseconds) const;

private:
    void SignalStop();
    bool WaitForExit(DWORD milliseconds);
    void Terminate();

    UniqueKernelHandle m_thread;
    UniqueKernelHandle m_stopEvent;
    std::atomic<bool> m_running = false;
    int m_priority = THREAD_PRIORITY_NORMAL;
};
