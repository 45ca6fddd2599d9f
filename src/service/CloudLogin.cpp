#include "service/CloudLogin.h"

#include "base/HostStrings.h"
#include "base/Text.h"
#include "core/VeltraApp.h"
#include "sdk/HostApp.h"
#include "win/CString.h"

namespace
{
// Zero before the import, and without the table or the entry.
template <typename Entry, typename... Args>
auto CallAccount(Entry entry, Args... args)
{
    return entry(theApp.m_pCloudLogin ? theApp.m_pCloudLogin->Handle() : nullptr, args...);
}

// The same for the entries whose first argument names a server.
template <typename Entry, typename... Args>
auto CallForServer(Entry entry, const std::wstring& server, Args... args)
{
    const CString serverText(server);
    return CallAccount(entry, &serverText, args...);
}

std::wstring ServerOfActiveDocument()
{
    const TrackedDocRecord record = theApp.GetDocRecord(HostAppGetActiveDocument());
    return record.tracked ? record.ServiceDomain() : std::wstring();
}
} // namespace

bool CCloudLogin::IsSignedIn(const std::wstring& server)
{
    return CallForServer(HostLoginGetState, server) == SignInState::SignedIn;
}

int CCloudLogin::GetLoginState(const std::wstring& server)
{
    return CallForServer(HostLoginQueryState, server);
}

Account CCloudLogin::GetAccount(const std::wstring& server)
{
    CString email, token;
    CallForServer(HostLoginGetAccount, server, &email, &token);
    return {email.Text(), token.Text()};
}

std::string CCloudLogin::GetUserId(const std::wstring& server)
{
    CString userId;
    CallForServer(HostLoginGetUserId, server, &userId);
    return WideToMultiByteString(userId.Text());
}

std::wstring CCloudLogin::GetUserText(const std::wstring& server)
{
    CString text;
    CallForServer(HostLoginGetUserText, server, &text);
    return text.Text();
}

void CCloudLogin::SignOut(const std::wstring& server)
{
    CallForServer(HostLoginSignOut, server);
}

std::string CCloudLogin::GetTicket(const std::wstring& server, const std::wstring& token, const std::wstring& email,
                                   const std::wstring& pageAddress)
{
    const CString tokenText(token), emailText(email), pageText(pageAddress);
    CString ticket;
    const bool issued = CallForServer(HostLoginGetTicket, server, &tokenText, &emailText, &pageText, &ticket);
    return issued ? WideToUtf8String(ticket.Text()) : std::string();
}

int CCloudLogin::GetServerCount()
{
    return CallAccount(HostLoginGetServerCount);
}

std::vector<AccountServer> CCloudLogin::GetServers()
{
    std::vector<AccountServer> servers;
    const int count = GetServerCount();
    for (int index = 0; index < count; ++index)
    {
        CHostByteString name, address;
        int defaultFlag = 0;
        if (CallAccount(HostLoginGetServer, index, name.Out(), address.Out(), &defaultFlag))
            servers.push_back({name.Text(), address.Text(), defaultFlag});
    }
    return servers;
}

int GetActiveDocLoginState(const std::wstring& server, int flag)
{
    const std::wstring address = server.empty() ? ServerOfActiveDocument() : server;
    const int answer = CallForServer(HostLoginSignInForServer, address, flag);
    if (answer != SignedInNow && answer != SignedInAlready)
        return 0;

    // The account plug-in can report a sign-in that has left no account for this server.
    return address.empty() || CCloudLogin::GetAccount(address).IsSignedIn() ? answer : 0;
}
