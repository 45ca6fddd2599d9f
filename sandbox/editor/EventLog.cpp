/*
 * Stores events as single lines in order of arrival, with one mutex for writers and readers.
 */
#include "sandbox/editor/EventLog.h"

#include <algorithm>

namespace sandbox
{
void EventLog::Emit(std::string line)
{
    std::erase(line, '\r');
    std::ranges::replace(line, '\n', ' ');

    const std::scoped_lock lock(m_mutex);
    // The listener runs under the lock, so it must not call this log itself.
    if (listener)
        listener(line);
    m_lines.push_back(std::move(line));
}

std::vector<std::string> EventLog::Lines() const
{
    const std::scoped_lock lock(m_mutex);
    return m_lines;
}

bool EventLog::Reached(std::string_view text)
{
    const std::scoped_lock lock(m_mutex);
    for (size_t index = m_searchStart; index < m_lines.size(); ++index)
    {
        if (m_lines[index].find(text) != std::string::npos)
        {
            // The start stays on the match, so the next search can find this same event again.
            m_searchStart = index;
            return true;
        }
    }
    return false;
}
} // namespace sandbox
