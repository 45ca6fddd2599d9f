/*
 * Passes jobs from any thread to a single worker through a queue under one mutex. The first
 * accepted job starts the worker, which then fetches its work with TakeNextJob. EndAllThread
 * closes the queue for good, empties it and waits for the worker.
 */
#include "base/ThreadController.h"

#include "base/TraceLog.h"
#include "sdk/HostGate.h"

CKC_ThreadController::CKC_ThreadController()
{
    TraceLogW(L"BK ThreadController CREATE");
}

CKC_ThreadController::~CKC_ThreadController()
{
    EndAllThread();
    m_queue.clear();
    TraceLogW(L"BKThreadController DESTROY");
}

void CKC_ThreadController::AddJob(std::unique_ptr<CKC_ThreadJob> job)
{
    TraceLogW(L"BKThreadController InitThreadContext BEGIN");
    const std::scoped_lock lock(m_mutex);
    // Work that an earlier load left adds nothing to this one's.
    if (m_ended || HostGate::IsLeftOver())
        return;
    if (std::exchange(m_started, true))
    {
        TraceLogW(L"BKThreadController InitThreadContext END, BeingInited");
    }
    else
    {
        m_worker.Start();
        TraceLogW(L"BKThreadController InitThreadContext END");
    }
    m_queue.push_back({std::move(job), KeepAlive::Take()});
}

bool CKC_ThreadController::EndAllThread(DWORD limitMs)
{
    TraceLogW(L"BKThreadController EndAllThread BEGIN");
    // Declared outside the locked block, so that the dropped jobs are destroyed after the mutex is
    // released.
    std::deque<QueuedJob> unrun;
    {
        const std::scoped_lock lock(m_mutex);
        // Set under the lock that AddJob tests it under, so no job can enter after the swap.
        m_ended = true;
        unrun.swap(m_queue);
        if (!m_started)
            return true;
    }

    TraceLogW(L"before stop common thread");
    // Waited for without the lock, because the worker needs it in TakeNextJob before it can see
    // the stop.
    if (!m_worker.AskToStopWithin(limitMs))
    {
        TraceLogW(L"BKThreadController EndAllThread END, the job still runs");
        return false;
    }
    TraceLogW(L"before delete common thread");
    TraceLogW(L"BKThreadController EndAllThread END");
    return true;
}

CKC_ThreadController::QueuedJob CKC_ThreadController::TakeNextJob()
{
    const std::scoped_lock lock(m_mutex);
    if (m_queue.empty())
        return {};
    QueuedJob job = std::move(m_queue.front());
    m_queue.pop_front();
    return job;
}
