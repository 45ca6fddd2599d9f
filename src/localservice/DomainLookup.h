// The service's domain of a host address, for the user-interface thread, which goes on pumping messages while the
// service client library sets the server up.
#pragma once

#include "localservice/BackgroundCall.h"

#include <string>

enum class ServerSetUp
{
    NoLibrary,
    NoPlatform,
    NoServer,
    Found,
};

struct ServerSetUpResult
{
    ServerSetUp outcome;
    std::wstring domain{}; // when found
};

// Has the library set up the server at the address and gives its domain. It blocks, so it is for a worker thread.
ServerSetUpResult SetUpServerDomain(const std::wstring& hostAddress);

class DomainLookup
{
public:
    // Asks the library directly, and when it knows no such server, sets the server up on a thread of its own while a
    // progress dialog is shown. Empty when there is no domain.
    std::wstring GetDomainSync(const std::wstring& hostAddress, bool byHost);

private:
    // At most one look-up thread runs; the window's end waits for it.
    BackgroundCall<std::wstring> m_thread;
};
