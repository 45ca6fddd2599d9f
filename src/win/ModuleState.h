#pragma once

#include <windows.h>

// While one of these lives, the thread works under this module's manifest instead of the host's, so that our windows
// get the controls that they were made for. Hold one in each callback that loads resources or makes windows.
class [[nodiscard]] ModuleState
{
public:
    ModuleState();
    ModuleState(const ModuleState&) = delete;
    ModuleState& operator=(const ModuleState&) = delete;
    ~ModuleState();

private:
    ULONG_PTR m_cookie = 0;
    bool m_active = false;
};
