#include "sandbox/account/AccountPlugin.h"

#include "base/HostStrings.h"
#include "base/Text.h"
#include "sandbox/common/SandboxUser.h"
#include "win/CString.h"
#include "win/WinHttpUrl.h"

namespace sandbox
{
namespace
{
constexpr int EntryCount = 36;
constexpr wchar_t Ticket[] = L"sandbox-ticket";

AccountPlugin* g_account = nullptr;

// A server is named by any address on its host; no name means the default server.
bool IsOurs(const CString* server)
{
    const std::wstring name = server->Text();
    return name.empty() || WinHttpUrl(name).GetHostName() == WinHttpUrl(g_account->serverAddress).GetHostName();
}

bool IsSignedIn(const CString* server)
{
    return g_account->signedIn && IsOurs(server);
}

template <const char* Fact>
void Tell(const CString* server, CString* out)
{
    if (IsSignedIn(server))
        *out = Utf8ToWideString(Fact);
}

void GetAccount(const CString* server, CString* email, CString* token)
{
    Tell<User::Email>(server, email);
    Tell<User::Token>(server, token);
}

int SignIn(const CString* server, int)
{
    if (!IsOurs(server))
        return 0;
    return std::exchange(g_account->signedIn, true) ? SignedInAlready : SignedInNow;
}

int SignOut(const CString* server)
{
    return IsOurs(server) && std::exchange(g_account->signedIn, false);
}

SignInState GetState(const CString* server)
{
    return IsSignedIn(server) ? SignInState::SignedIn : SignInState::NotSignedIn;
}

int GetServer(int index, ByteString* name, ByteString* address, int* isDefault)
{
    if (index != 0)
        return FALSE;
    Answer(name, "Veltra Sandbox");
    Answer(address, g_account->serverAddress);
    *isDefault = 1;
    return TRUE;
}

int GetTicket(const CString* server, const CString* token, const CString* email, const CString* page, CString* ticket)
{
    g_account->lastTicketRequest = {server->Text(), token->Text(), email->Text(), page->Text()};
    *ticket = Ticket; // also on failure, when the caller must not use it
    return IsSignedIn(server);
}
} // namespace

AccountPlugin::AccountPlugin(std::wstring server) : table(HostHftNewTable(EntryCount)), serverAddress(std::move(server))
{
    g_account = this;
    HostHftPublishTable(AccountTable.name, AccountTable.version, table);
    HostLoginGetAccount.Set(table, GetAccount);
    HostLoginSignOut.Set(table, SignOut);
    HostLoginQueryState.Set(table, [](const CString* name) -> int { return IsSignedIn(name); });
    HostLoginGetUserId.Set(table, Tell<User::Id>);
    HostLoginGetState.Set(table, GetState);
    HostLoginGetUserText.Set(table, Tell<User::Name>);
    HostLoginSignInForServer.Set(table, SignIn);
    HostLoginGetServerCount.Set(table, [] { return 1; });
    HostLoginGetServer.Set(table, GetServer);
    HostLoginGetTicket.Set(table, GetTicket);
    HostLoginSetNoopCallback.Set(table, [](void (*callback)()) { g_account->noopCallback = callback; });
}

AccountPlugin::~AccountPlugin()
{
    g_account = nullptr;
}
} // namespace sandbox
