#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sandbox
{
// What happened, one line for each event. Any thread may use it.
class EventLog
{
public:
    void Emit(std::string line);
    std::vector<std::string> Lines() const;

    // True when an event holds the text. The search starts at the event that ended the last one.
    bool Reached(std::string_view text);

    // Set before the first event.
    std::function<void(const std::string&)> listener;

private:
    mutable std::mutex m_mutex; // guards the two below, and keeps the listener's lines whole
    std::vector<std::string> m_lines;
    size_t m_searchStart = 0;
};
} // namespace sandbox
