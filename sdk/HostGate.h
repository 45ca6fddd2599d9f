// Whether the plug-in may still call the host. Work that outlives the unload must not: once the plug-in's unload has
// returned, the host owes it nothing. Every host operation passes the gate (HostOp.h).
#pragma once

#include <windows.h>

#include <atomic>

class HostGate
{
public:
    // At start-up, before any thread of ours: every thread may call the host, but for those that an earlier load
    // started, whose work ended with that load's unload.
    static void Open()
    {
        ++s_load;
        s_closer = 0;
        s_sealed = false;
    }

    // The load that a thread starting now works for.
    static unsigned CurrentLoad() { return s_load; }

    // Makes the calling thread, one of ours, work for that load.
    static void WorkFor(unsigned load) { t_load = load; }

    // Whether the calling thread was started by an earlier load than the current one: what it does is left over, and
    // it starts nothing more.
    static bool IsLeftOver() { return t_load != 0 && t_load != s_load; }

    // The first step of the unload: from now on only the calling thread may call the host. A thread already inside
    // a pass goes on to its end, which WaitForCalls waits for.
    static void Shut() { s_closer = GetCurrentThreadId(); }

    // The unload, once its windows are ended and before it frees anything: waits for the passes that other threads
    // have under way, at most that long, and meanwhile takes the messages that they send to this thread's windows, so
    // that a call that needs this thread cannot hold the unload up.
    static void WaitForCalls(DWORD limitMs)
    {
        const int own = t_depth > 0 ? 1 : 0;
        for (const ULONGLONG end = GetTickCount64() + limitMs; s_passing > own && GetTickCount64() < end;)
        {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE);
            MSG message;
            PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }

    // The end of the unload: nobody calls the host any more.
    static void Seal() { s_sealed = true; }

    // Passes the gate for as long as it lives: a single call, or a run of calls whose host objects must go back before
    // the unload goes on. Passes nest on a thread.
    class [[nodiscard]] Pass
    {
    public:
        Pass() : m_passed(Enter()) {}
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;
        ~Pass()
        {
            if (m_passed)
                Leave();
        }

        explicit operator bool() const { return m_passed; }

    private:
        const bool m_passed;
    };

private:
    static bool Enter()
    {
        if (t_depth > 0)
        {
            ++t_depth;
            return true;
        }
        ++s_passing;
        const DWORD closer = s_closer;
        if (s_sealed || (closer != 0 && closer != GetCurrentThreadId()) || IsLeftOver())
        {
            --s_passing;
            return false;
        }
        t_depth = 1;
        return true;
    }

    static void Leave()
    {
        if (--t_depth == 0)
            --s_passing;
    }

    static inline std::atomic<unsigned> s_load = 0; // counts the loads in this process, while the module stays
    static inline std::atomic<DWORD> s_closer = 0;  // the unloading thread, 0 while the gate is open
    static inline std::atomic<bool> s_sealed = false;
    static inline std::atomic<int> s_passing = 0;   // threads inside a pass
    static inline thread_local int t_depth = 0;     // the calling thread's nested passes
    static inline thread_local unsigned t_load = 0; // the load that started the calling thread, 0 for the host's
};
