#pragma once

#include <string>

// Whether a connection to the link's server can be made now. Its time limit is the system's.
bool CanReachServer(const std::wstring& url);
