/*
 * Polls the controller's queue on the worker's thread and runs one job at a time, without the
 * queue's lock, until a stop is asked for.
 */
#include "base/ThreadCommon.h"

#include "base/ThreadController.h"
#include "base/TraceLog.h"
#include "win/Guard.h"

namespace
{
constexpr DWORD IdlePollMs = 30;
constexpr DWORD PauseAfterJobMs = 10;
} // namespace

void CKC_ThreadCommon::Run()
{
    if (WaitForStop(IdlePollMs))
        return;

    while (IsRunning())
    {
        CKC_ThreadController::QueuedJob queued = m_owner.TakeNextJob();
        const DWORD pause = queued.job ? PauseAfterJobMs : IdlePollMs;
        if (queued.job)
        {
            const KeepAliveScope scope(queued.keepAlive);
            Guard("background job", [&] { queued.job->Run(*this); });
            // Deleted while the scope still stands, since at the end of the pass the keep-alive
            // would go before the job.
            queued.job.reset();
        }
        WaitForStop(pause);
    }
    TraceLogW(L"CKC_ThreadCommon FINISH");
}
