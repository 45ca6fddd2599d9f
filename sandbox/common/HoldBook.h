// How a stand-in library holds the calls of an operation, as for a server that does not answer. Each library has its
// own, so that a held call waits in that library's code: when the library is unloaded under it, the call crashes, as
// it would in the real one.
#pragma once

#include <windows.h>

#include <map>
#include <mutex>
#include <numeric>
#include <string>

namespace sandbox
{
class HoldBook
{
public:
    void Hold(const std::string& operation, bool held)
    {
        const std::scoped_lock lock(m_mutex);
        if (held)
            m_waiting.try_emplace(operation, 0);
        else
            m_waiting.erase(operation);
    }

    // At the end of a run: every held call goes on.
    void ReleaseAll()
    {
        const std::scoped_lock lock(m_mutex);
        m_waiting.clear();
    }

    // Those of every held operation for an empty name.
    int Waiting(const std::string& operation)
    {
        const std::scoped_lock lock(m_mutex);
        if (operation.empty())
            return std::accumulate(m_waiting.begin(), m_waiting.end(), 0,
                                   [](int sum, const auto& held) { return sum + held.second; });
        const auto held = m_waiting.find(operation);
        return held == m_waiting.end() ? 0 : held->second;
    }

    // Returns once the operation is not held, or at once when it is not.
    void WaitWhileHeld(const std::string& operation)
    {
        std::unique_lock lock(m_mutex);
        const auto held = m_waiting.find(operation);
        if (held == m_waiting.end())
            return;
        ++held->second;
        while (m_waiting.contains(operation))
        {
            lock.unlock();
            Sleep(5);
            lock.lock();
        }
    }

private:
    std::mutex m_mutex;
    std::map<std::string, int> m_waiting; // for each held operation, the calls that wait
};
} // namespace sandbox
