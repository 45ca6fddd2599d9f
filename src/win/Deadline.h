// One time limit for a run of waits, such as those of the unload: each wait takes its own limit, or what is left of the
// whole, whichever is less.
#pragma once

#include <windows.h>

#include <algorithm>

class Deadline
{
public:
    explicit Deadline(DWORD budgetMs) : m_end(GetTickCount64() + budgetMs) {}

    // What is left; nothing once the deadline has passed.
    DWORD Left() const
    {
        const ULONGLONG now = GetTickCount64();
        return now >= m_end ? 0 : static_cast<DWORD>(m_end - now);
    }

    DWORD Within(DWORD limitMs) const { return std::min(limitMs, Left()); }

private:
    const ULONGLONG m_end;
};
