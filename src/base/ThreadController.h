#pragma once

#include "base/ThreadCommon.h"
#include "base/ThreadJob.h"
#include "win/KeepAlive.h"

#include <deque>
#include <memory>
#include <mutex>

// The queue of background jobs. One worker, started by the first job, runs them in order of arrival.
class CKC_ThreadController
{
public:
    CKC_ThreadController();
    ~CKC_ThreadController();

    // From any thread; it never waits for a running job. The job is deleted after it ran, or unrun at the end. It
    // runs under a keep-alive taken here, so that what it reads outlives the unload for as long as it runs.
    void AddJob(std::unique_ptr<CKC_ThreadJob> job);

    // Waits for the running job, however long it takes unless a limit is given. The worker takes no other job and is
    // not started again: the jobs that did not run go, with what they hold, and later ones are dropped. False when
    // the job still runs at the limit: the worker then still needs this object.
    bool EndAllThread(DWORD limitMs = INFINITE);

private:
    friend class CKC_ThreadCommon;

    struct QueuedJob
    {
        std::unique_ptr<CKC_ThreadJob> job;
        KeepAlive keepAlive;
    };

    // An empty job when there is none.
    QueuedJob TakeNextJob();

    std::mutex m_mutex; // guards the three below
    bool m_started = false;
    bool m_ended = false;
    std::deque<QueuedJob> m_queue;

    CKC_ThreadCommon m_worker{*this};
};
