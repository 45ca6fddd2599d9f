#pragma once

#include <string>

// For the service's own pages: the servers to which somebody is signed in, as a JSON array, or "null" when there is
// none. It holds the users' tokens, so it must never be logged.
std::wstring ServerListToJson();
