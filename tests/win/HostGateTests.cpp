#include "sdk/HostGate.h"
#include "tests/support/HostTest.h"
#include "win/Thread.h"

#include <atomic>

namespace
{
// A thread of ours that passes the gate, and tries to start another, each time that it is asked to.
class Worker
{
public:
    Worker()
        : m_thread(StartThread([this] {
              for (int asked = 0; asked < 2; ++asked)
              {
                  while (m_asked.load() == asked)
                      Sleep(1);
                  const HostGate::Pass pass;
                  m_passed = static_cast<bool>(pass);
                  m_started = static_cast<bool>(StartThread([] {}));
                  ++m_answered;
              }
          }))
    {
        EXPECT_TRUE(m_thread);
    }

    ~Worker() { WaitForSingleObject(m_thread.Get(), INFINITE); }

    // Whether it passed, and whether it could start a thread.
    std::pair<bool, bool> Try()
    {
        const int answered = m_answered;
        ++m_asked;
        EXPECT_TRUE(Eventually([&] { return m_answered > answered; }));
        return {m_passed, m_started};
    }

private:
    std::atomic<int> m_asked = 0;
    std::atomic<int> m_answered = 0;
    std::atomic<bool> m_passed = false;
    std::atomic<bool> m_started = false;
    UniqueKernelHandle m_thread;
};

// The unload shuts the gate before it ends our windows and waits for the calls under way: a thread that had no pass
// when it shut is refused at once, not only once the unload ends, while one that had goes on to its pass's end.
TEST(HostGate, OnceShutRefusesOtherThreadsAndWaitsForThePassUnderWay)
{
    HostGate::Open();
    Worker idle;
    std::atomic<bool> inPass = false;
    std::atomic<bool> release = false;
    std::atomic<bool> nestedPassed = false;
    const UniqueKernelHandle passing = StartThread([&] {
        const HostGate::Pass pass;
        inPass = true;
        while (!release)
            Sleep(1);
        const HostGate::Pass nested;
        nestedPassed = static_cast<bool>(nested);
    });
    ASSERT_TRUE(Eventually([&] { return inPass.load(); }));

    HostGate::Shut();
    EXPECT_EQ(idle.Try(), std::pair(false, true)) << "refused, though it may still start the work that ends it";
    release = true;
    HostGate::WaitForCalls(30000);
    EXPECT_TRUE(nestedPassed) << "the wait ends with the pass, which went on";
    EXPECT_EQ(WaitForSingleObject(passing.Get(), 30000), WAIT_OBJECT_0);
    HostGate::Seal();
    EXPECT_EQ(idle.Try(), std::pair(false, true));
}

// The module may stay loaded past an unload, for work that outlives it, and then be loaded again: that work is the
// earlier load's, and the new load's open gate must not let it through.
TEST(HostGate, ThreadsOfAnEarlierLoadAreRefusedAndStartNothingOnceTheNextLoadOpensIt)
{
    HostGate::Open();
    Worker worker;
    EXPECT_EQ(worker.Try(), std::pair(true, true));

    HostGate::Shut();
    HostGate::WaitForCalls(0);
    HostGate::Seal();
    HostGate::Open();
    EXPECT_EQ(worker.Try(), std::pair(false, false));

    Worker ofThisLoad;
    EXPECT_EQ(ofThisLoad.Try(), std::pair(true, true));
    const HostGate::Pass host;
    EXPECT_TRUE(host) << "the host's own thread";
    EXPECT_EQ(ofThisLoad.Try(), std::pair(true, true));
}
} // namespace
