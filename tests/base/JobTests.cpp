#include "base/ThreadController.h"
#include "tests/support/FunctionJob.h"
#include "tests/support/HostTest.h"

#include <atomic>
#include <set>
#include <stdexcept>

namespace
{
using Jobs = HostTest;

TEST_F(Jobs, RunInOrderOnOneOtherThreadAndOutliveAJobThatThrows)
{
    SwitchLogsOn();
    std::vector<std::string> steps; // written by the worker only, and read after it has ended
    std::set<DWORD> threads;
    std::atomic<bool> done = false;
    {
        CKC_ThreadController controller;
        for (const std::string name : {"first", "second"})
        {
            const std::shared_ptr<void> onDelete(nullptr, [&, name](void*) { steps.push_back(name + " deleted"); });
            controller.AddJob(MakeJob([&, name, onDelete] {
                Eventually([&] { return onDelete.use_count() == 1; });
                threads.insert(GetCurrentThreadId());
                steps.push_back(name + " ran");
                throw std::runtime_error("a job's own failure");
            }));
        }
        controller.AddJob(MakeJob([&] { controller.AddJob(MakeJob([&] { done = true; })); }));
        ASSERT_TRUE(Eventually([&] { return done.load(); }));
    }

    EXPECT_THAT(steps, ElementsAre("first ran", "first deleted", "second ran", "second deleted"));
    EXPECT_THAT(threads, ElementsAre(Not(GetCurrentThreadId())));
    const std::vector<std::string> lines = TraceLines();
    EXPECT_THAT(lines, Contains("BKThreadController InitThreadContext END").Times(1));
    EXPECT_THAT(lines, Contains("BKThreadController InitThreadContext END, BeingInited").Times(3));
    EXPECT_THAT(lines, Contains("CKC_ThreadCommon FINISH"));
}

TEST_F(Jobs, TheEndWaitsForTheRunningJobAndDeletesTheRestUnrun)
{
    struct RunsUntilStopped : CKC_ThreadJob
    {
        explicit RunsUntilStopped(std::atomic<int>& progress) : stage(progress) {}
        void Run(CKC_Thread& worker) override
        {
            stage = 1;
            Eventually([&] { return !worker.IsRunning(); });
            stage = 2;
        }
        std::atomic<int>& stage;
    };

    std::atomic<int> stage = 0;
    const auto ran = std::make_shared<bool>(false);
    {
        CKC_ThreadController controller;
        controller.AddJob(std::make_unique<RunsUntilStopped>(stage));
        ASSERT_TRUE(Eventually([&] { return stage == 1; }));
        controller.AddJob(MakeJob([ran] { *ran = true; }));

        controller.EndAllThread();
        EXPECT_EQ(stage, 2);
        controller.AddJob(MakeJob([ran] { *ran = true; }));
    }
    EXPECT_FALSE(*ran);
    EXPECT_EQ(ran.use_count(), 1);
}

TEST_F(Jobs, AControllerWithoutJobsHasNoThreadToEnd)
{
    SwitchLogsOn();
    {
        const CKC_ThreadController idle;
    }
    EXPECT_THAT(TraceLines(), ElementsAre("BK ThreadController CREATE", "BKThreadController EndAllThread BEGIN",
                                          "BKThreadController DESTROY"));
}

TEST(Thread, StartsOnceWithItsPriorityAndIsEndedByForceWhenItDoesNotStop)
{
    struct DeafThread : CKC_Thread
    {
        void Run() override
        {
            priority = GetThreadPriority(GetCurrentThread());
            id = GetCurrentThreadId();
            Sleep(INFINITE);
        }
        std::atomic<int> priority = 0;
        std::atomic<DWORD> id = 0;
    } thread;

    thread.SetPriority(THREAD_PRIORITY_LOWEST);
    ASSERT_TRUE(thread.Start());
    EXPECT_FALSE(thread.Start());
    ASSERT_TRUE(Eventually([&] { return thread.id == thread.GetThreadId(); }));
    EXPECT_EQ(thread.priority, THREAD_PRIORITY_LOWEST);

    EXPECT_FALSE(thread.StopAndWait(10));
    EXPECT_FALSE(thread.IsRunning());
}
} // namespace
