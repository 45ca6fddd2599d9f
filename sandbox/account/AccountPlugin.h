#pragma once

#include "sdk/AccountTable.h"

#include <string>
#include <vector>

namespace sandbox
{
// The account plug-in, with one server and one user, who signs in without being asked for anything. Make it before
// Veltra is loaded. It belongs to the user-interface thread.
class AccountPlugin
{
public:
    explicit AccountPlugin(std::wstring server);
    AccountPlugin(const AccountPlugin&) = delete;
    AccountPlugin& operator=(const AccountPlugin&) = delete;
    ~AccountPlugin();

    const Hft table;
    const std::wstring serverAddress;
    bool signedIn = false;
    void (*noopCallback)() = nullptr;

    // The server, token, e-mail and page address of the last ticket that was asked for.
    std::vector<std::wstring> lastTicketRequest;
};
} // namespace sandbox
