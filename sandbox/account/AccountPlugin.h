#pragma once

#include "sdk/AccountTable.h"

#include <string>
#include <vector>

namespace sandbox
{
class ServiceControl;

// The account plug-in, with one server and one user, who signs in without being asked for anything unless told to
// refuse. Each sign-in gets a fresh token from the service, and a sign-out ends it there. It can report a second
// server, to which the user signs in only when told, with a token of its own, or none. It tells Veltra through the
// callbacks that Veltra registered, and its table has no way to take them back: it may call them after Veltra's unload
// too. Make it before Veltra is loaded. It
// belongs to the user-interface thread.
class AccountPlugin
{
public:
    AccountPlugin(std::wstring server, ServiceControl& library);
    AccountPlugin(const AccountPlugin&) = delete;
    AccountPlugin& operator=(const AccountPlugin&) = delete;
    ~AccountPlugin();

    // The user signs in or out, also when already in or out, and Veltra hears of it.
    void SignIn();
    void SignOut();
    // The same at the second server.
    void SignInToSecond();
    void SignOutOfSecond();

    // The user asks for the server's message center, which Veltra shows; its answer, or 0 without its callback.
    int OpenMessageCenter() const;

    // As at the account plug-in's own unload, which may come after Veltra's: the user is signed out, and a late request
    // for an application id and for the message center come through. The server's change is left out: it would hand
    // out a text that only Veltra frees.
    void Unload() const;

    // Tells Veltra that the server is set up, with a text that the service library hands out for it, as the account
    // plug-in does once it has started.
    void AnnounceServer(ServiceControl& library) const;

    const Hft table;
    const std::wstring serverAddress; // also the server's domain
    ServiceControl& service;
    bool signedIn = false;
    std::string token;   // of the sign-in, empty while the user is signed out
    int serverCount = 1; // 0, 1 or 2
    bool refusesSignIn = false;
    bool signedInToSecond = false;

    void (*noopCallback)() = nullptr;
    LoginNotice signOutCallback = nullptr;
    LoginNotice signInCallback = nullptr;
    LoginOpenMessageCenter openMessageCenterCallback = nullptr;
    LoginServerChanged serverChangedCallback = nullptr;
    LoginNotice requestAppIdCallback = nullptr;

    // The server, token, e-mail and page address of the last ticket that was asked for.
    std::vector<std::wstring> lastTicketRequest;
};
} // namespace sandbox
