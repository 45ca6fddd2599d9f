#pragma once

#include <string>

// For the service's own pages: the servers to which somebody is signed in, as a JSON array, or "null" when there is
// none. The default entry is the server of the view that asks, when it has one, else the account's default. It holds
// the users' tokens, so it must never be logged.
std::wstring ServerListToJson(const std::wstring* viewServer = nullptr);
