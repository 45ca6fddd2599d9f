#include "base/Thread.h"

#include "win/Thread.h"

CKC_Thread::~CKC_Thread()
{
    Stop();
}

bool CKC_Thread::Start()
{
    if (m_running)
        return false;

    m_stopEvent.Reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (m_stopEvent)
        m_thread = StartThread([this] { Run(); }, CREATE_SUSPENDED);
    if (!m_thread)
        return false;

    m_running = true;
    SetThreadPriority(m_thread.Get(), m_priority);
    Resume();
    return true;
}

void CKC_Thread::Resume()
{
    ResumeThread(m_thread.Get());
}

bool CKC_Thread::StopAndWait(DWORD milliseconds)
{
    if (!m_thread)
        return true;

    SignalStop();
    const bool ended = WaitForExit(milliseconds);
    if (!ended)
        Terminate();
    m_thread.Reset();
    return ended;
}

bool CKC_Thread::AskToStopWithin(DWORD milliseconds)
{
    if (!m_thread)
        return true;

    SignalStop();
    const bool ended = WaitForExit(milliseconds);
    if (ended)
        m_thread.Reset();
    return ended;
}

bool CKC_Thread::WaitForStop(DWORD milliseconds) const
{
    return WaitForSingleObject(m_stopEvent.Get(), milliseconds) != WAIT_TIMEOUT;
}

void CKC_Thread::SignalStop()
{
    m_running = false;
    SetEvent(m_stopEvent.Get());
}

bool CKC_Thread::WaitForExit(DWORD milliseconds)
{
    return WaitForSingleObject(m_thread.Get(), milliseconds) == WAIT_OBJECT_0;
}

void CKC_Thread::Terminate()
{
    TerminateThread(m_thread.Get(), 0);
    WaitForExit(INFINITE);
}
