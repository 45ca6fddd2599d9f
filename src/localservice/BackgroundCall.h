#pragma once

#include "localservice/PumpingWait.h"
#include "win/Handle.h"
#include "win/ScopeGuard.h"
#include "win/Thread.h"

#include <functional>
#include <memory>
#include <utility>

// A blocking call that the tracker window runs on a thread of its own while the user-interface thread goes on. The
// work gets its inputs by value and writes nothing but its own outcome, which the starter reads once the thread was
// joined. One call runs at a time: a new one first joins the one before, and so does the end of this object.
template <typename Result>
class BackgroundCall
{
public:
    struct Outcome
    {
        UniqueKernelHandle done{CreateEventW(nullptr, FALSE, FALSE, nullptr)}; // set when the result is there
        Result result{};
    };

    // What the outcome holds when the work throws.
    explicit BackgroundCall(Result failure = Result()) : m_failure(std::move(failure)) {}
    BackgroundCall(const BackgroundCall&) = delete;
    BackgroundCall& operator=(const BackgroundCall&) = delete;
    ~BackgroundCall() { Join(); }

    // `then` runs on the thread after the result was stored and the event set, unless the work threw. Null when no
    // thread could be made.
    std::shared_ptr<const Outcome> Start(std::function<Result()> work,
                                         std::function<void(const Result&)> then = nullptr)
    {
        Join();
        auto outcome = std::make_shared<Outcome>();
        outcome->result = m_failure;
        m_thread = StartThread([outcome, work = std::move(work), then = std::move(then)] {
            {
                // The waiter must not wait in vain, also when the work throws.
                const ScopeGuard signal([&] { SetEvent(outcome->done.Get()); });
                outcome->result = work();
            }
            if (then)
                then(outcome->result);
        });
        return m_thread ? std::move(outcome) : nullptr;
    }

    // Waits for the thread without a time limit. Nothing when none runs.
    void Join()
    {
        if (m_thread)
            WaitForSingleObject(m_thread.Get(), INFINITE);
        m_thread.Reset();
    }

    // Waits for the thread at most that long, and then lets it end on its own.
    void JoinWithin(DWORD limitMs)
    {
        if (m_thread)
            WaitForSingleObject(m_thread.Get(), limitMs);
        m_thread.Reset();
    }

    // Lets the thread end on its own, with the outcome that it shares and this module, which it keeps loaded.
    void Abandon() { m_thread.Reset(); }

    // After a pumping wait for the outcome, however it ended: joins the thread, unless the editor quit before the
    // result was there. The editor does not wait for a service that does not answer: that thread is abandoned, and
    // false says that its outcome is not to be read.
    bool JoinUnlessQuit(PumpingWaitEnd end, const Outcome& outcome)
    {
        if (end == PumpingWaitEnd::Quit && WaitForSingleObject(outcome.done.Get(), 0) != WAIT_OBJECT_0)
        {
            Abandon();
            return false;
        }
        Join();
        return true;
    }

private:
    const Result m_failure;
    UniqueKernelHandle m_thread;
};
