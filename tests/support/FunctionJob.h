#pragma once

#include "base/ThreadJob.h"

#include <functional>
#include <memory>

inline std::unique_ptr<CKC_ThreadJob> MakeJob(std::function<void()> work)
{
    struct FunctionJob : CKC_ThreadJob
    {
        void Run(CKC_Thread&) override { work(); }
        std::function<void()> work;
    };
    auto job = std::make_unique<FunctionJob>();
    job->work = std::move(work);
    return job;
}
