/*
 * Answers Veltra's account calls through a published function table and reports sign-ins and
 * sign-outs through the callbacks that Veltra registers in that same table. The entries are plain
 * functions without a context argument, so they reach the live plug-in through g_account. An entry
 * that is given a server's name first decides which of two servers it means, then reads or changes
 * that server's sign-in state. The public sign-in and sign-out methods change the same state from
 * the user's side, so both ways end in the same callbacks.
 */
#include "sandbox/account/AccountPlugin.h"

#include "base/HostStrings.h"
#include "base/Text.h"
#include "sandbox/common/SandboxUser.h"
#include "sandbox/kvtsdk/ServiceControl.h"
#include "sdk/HostRibbon.h"
#include "win/CString.h"
#include "win/WinHttpUrl.h"

namespace sandbox
{
namespace
{
constexpr int EntryCount = 36;
constexpr wchar_t Ticket[] = L"sandbox-ticket";
constexpr char ServerSetUpText[] = "sandbox-server-set-up";
constexpr char UserButtonName[] = "KelvaneCloud_Tabbar_ID_User";

// Set before the table is published and cleared by the destructor. The entries use it without a
// check, so they may be called only in between, and only one plug-in may exist at a time.
AccountPlugin* g_account = nullptr;

// A server is named by any address on its host; no name means the default server.
bool IsOurs(const CString* server)
{
    const std::wstring name = server->Text();
    return name.empty() || WinHttpUrl(name).GetHostName() == WinHttpUrl(g_account->serverAddress).GetHostName();
}

bool IsSecond(const CString* server)
{
    return WinHttpUrl(server->Text()).GetHostName() == WinHttpUrl(Utf8ToWideString(User::SecondServer)).GetHostName();
}

// The two sign-ins are independent: each flag counts only for a name that matches its own server.
bool IsSignedIn(const CString* server)
{
    return (g_account->signedIn && IsOurs(server)) || (g_account->signedInToSecond && IsSecond(server));
}

// The fact is a template argument, so that each instance has the plain two-argument signature that
// a table entry needs. While the user is signed out, the caller's text is left as it was.
template <const char* Fact>
void Tell(const CString* server, CString* out)
{
    if (IsSignedIn(server))
        *out = Utf8ToWideString(Fact);
}

void GetAccount(const CString* server, CString* email, CString* token)
{
    Tell<User::Email>(server, email);
    if (IsSignedIn(server))
        *token = Utf8ToWideString(IsOurs(server) ? g_account->token : User::SecondToken);
}

int SignInForServer(const CString* server, int)
{
    // With refusesSignIn set, a request for the second server falls through to the next check,
    // which returns 0.
    if (IsSecond(server) && !g_account->refusesSignIn)
    {
        // Read before the call, which sets the flag. A repeated sign-in here still runs the
        // callback, whereas at the first server it returns early, without a callback or a fresh
        // token.
        const bool already = g_account->signedInToSecond;
        g_account->SignInToSecond();
        return already ? SignedInAlready : SignedInNow;
    }
    if (!IsOurs(server) || g_account->refusesSignIn)
        return 0;
    if (g_account->signedIn)
        return SignedInAlready;
    g_account->SignIn();
    return SignedInNow;
}

// Returns 1 only if there was a sign-in to end; otherwise nothing changes and no callback runs.
int SignOutOfServer(const CString* server)
{
    if (IsSecond(server) && g_account->signedInToSecond)
    {
        g_account->SignOutOfSecond();
        return 1;
    }
    if (!IsOurs(server) || !g_account->signedIn)
        return 0;
    g_account->SignOut();
    return 1;
}

void Notify(LoginNotice callback, const std::wstring& server)
{
    // The record only borrows the text, which may be a temporary of the caller, so the pointer is
    // good just until the callback returns.
    const LoginServerRec record{server.c_str()};
    if (callback)
        callback(&record);
}

SignInState GetState(const CString* server)
{
    return IsSignedIn(server) ? SignInState::SignedIn : SignInState::NotSignedIn;
}

int GetServer(int index, ByteString* name, ByteString* address, int* isDefault)
{
    // With a serverCount of 1, index 1 is turned away and the outputs stay as they were; with 0,
    // every index is.
    if (index < 0 || index >= g_account->serverCount)
        return FALSE;
    Answer(name, index == 0 ? "Veltra Sandbox" : "Veltra Second Sandbox");
    Answer(address, index == 0 ? g_account->serverAddress : Utf8ToWideString(User::SecondServer));
    *isDefault = index == 0;
    return TRUE;
}

int GetTicket(const CString* server, const CString* token, const CString* email, const CString* page, CString* ticket)
{
    // Kept before the sign-in is checked, so that a refused request is on record too.
    g_account->lastTicketRequest = {server->Text(), token->Text(), email->Text(), page->Text()};
    *ticket = Ticket; // also on failure, when the caller must not use it
    return IsSignedIn(server);
}
} // namespace

AccountPlugin::AccountPlugin(std::wstring server, ServiceControl& library)
    : table(HostHftNewTable(EntryCount)), serverAddress(std::move(server)), service(library)
{
    g_account = this;
    HostHftPublishTable(AccountTable.name, AccountTable.version, table);
    HostLoginGetAccount.Set(table, GetAccount);
    HostLoginSignOut.Set(table, SignOutOfServer);
    HostLoginQueryState.Set(table, [](const CString* name) -> int { return IsSignedIn(name); });
    HostLoginGetUserId.Set(table, Tell<User::Id>);
    HostLoginGetState.Set(table, GetState);
    HostLoginGetUserText.Set(table, Tell<User::Name>);
    HostLoginSignInForServer.Set(table, SignInForServer);
    HostLoginGetServerCount.Set(table, [] { return g_account->serverCount; });
    HostLoginGetServer.Set(table, GetServer);
    HostLoginGetTicket.Set(table, GetTicket);
    HostLoginSetNoopCallback.Set(table, [](void (*callback)()) { g_account->noopCallback = callback; });
    HostLoginSetSignOutCallback.Set(table, [](LoginNotice callback) { g_account->signOutCallback = callback; });
    HostLoginSetSignInCallback.Set(table, [](LoginNotice callback) { g_account->signInCallback = callback; });
    HostLoginSetOpenMessageCenterCallback.Set(
        table, [](LoginOpenMessageCenter callback) { g_account->openMessageCenterCallback = callback; });
    HostLoginSetServerChangedCallback.Set(
        table, [](LoginServerChanged callback) { g_account->serverChangedCallback = callback; });
    HostLoginSetRequestAppIdCallback.Set(table,
                                         [](LoginNotice callback) { g_account->requestAppIdCallback = callback; });
    // The user's button, at the right end of the ribbon's bar.
    if (const RibbonBar bar = HostAppGetRibbonBar(nullptr))
        HostRibbonAddCategoryButton(bar, 0, UserButtonName, CHostWideString(L"User").Get(), 0);
}

AccountPlugin::~AccountPlugin()
{
    g_account = nullptr;
}

void AccountPlugin::SignIn()
{
    // Token and flag are set before the callback runs, so that a callback that asks for the
    // account at once gets the new token.
    token = service.SignIn();
    signedIn = true;
    Notify(signInCallback, serverAddress);
}

void AccountPlugin::SignOut()
{
    service.SignOut();
    // Also done ahead of the callback, which must already find the user signed out.
    token.clear();
    signedIn = false;
    Notify(signOutCallback, serverAddress);
}

void AccountPlugin::SignInToSecond()
{
    signedInToSecond = true;
    Notify(signInCallback, Utf8ToWideString(User::SecondServer));
}

void AccountPlugin::SignOutOfSecond()
{
    signedInToSecond = false;
    Notify(signOutCallback, Utf8ToWideString(User::SecondServer));
}

// Only runs callbacks: unlike SignOut, it leaves signedIn, the token and the service alone.
void AccountPlugin::Unload() const
{
    if (noopCallback)
        noopCallback();
    Notify(signOutCallback, serverAddress);
    Notify(requestAppIdCallback, serverAddress);
    OpenMessageCenter();
}

int AccountPlugin::OpenMessageCenter() const
{
    const LoginServerRec server{serverAddress.c_str()};
    return openMessageCenterCallback ? openMessageCenterCallback(&server) : 0;
}

// The text belongs to Veltra from then on, which gives it back to the library; without a callback it is not made.
void AccountPlugin::AnnounceServer(ServiceControl& library) const
{
    const LoginServerRec host{serverAddress.c_str()};
    if (serverChangedCallback)
        serverChangedCallback(&host, 1, library.HandOut(ServerSetUpText));
}
} // namespace sandbox
