#pragma once

#include <windows.h>

#include <atomic>

// A lock for short work, for which the user-interface thread never waits on a kernel object. It is not re-entrant.
// Take it with std::scoped_lock.
class SpinLock
{
public:
    void lock()
    {
        while (m_held.test_and_set(std::memory_order_acquire))
        {
            if (!SwitchToThread())
                Sleep(1);
        }
    }

    void unlock() { m_held.clear(std::memory_order_release); }

private:
    std::atomic_flag m_held;
};
