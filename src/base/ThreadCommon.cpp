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
        std::unique_ptr<CKC_ThreadJob> job = m_owner.TakeNextJob();
        const DWORD pause = job ? PauseAfterJobMs : IdlePollMs;
        if (job)
            Guard("background job", [&] { job->Run(*this); });
        job.reset();
        WaitForStop(pause);
    }
    TraceLogW(L"CKC_ThreadCommon FINISH");
}
