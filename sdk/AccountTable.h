// The account plug-in's table: servers, sign-in and tickets.
#pragma once

#include "sdk/HostStrings.h"
#include "sdk/HostTables.h"

// One pointer to a terminated UTF-16 text on the process heap (win/CString.h). The account plug-in reads and fills it.
class CString;

inline constexpr TableName AccountTable{"login", 103};

enum class SignInState
{
    SignedIn = 2,
    NotSignedIn = 3, // and every other value
};

// What HostLoginSignInForServer answers. Only these two mean that the user is signed in.
inline constexpr int SignedInNow = 1;
inline constexpr int SignedInAlready = 2;

// An empty server stands for the default server. An empty e-mail or token means that nobody is signed in.
inline constexpr TableEntry<0, void(const CString* server, CString* email, CString* token)> HostLoginGetAccount;
inline constexpr TableEntry<1, int(const CString* server)> HostLoginSignOut;
inline constexpr TableEntry<5, int(const CString* server)> HostLoginQueryState;
inline constexpr TableEntry<9, void(const CString* server, CString* userId)> HostLoginGetUserId;
inline constexpr TableEntry<20, SignInState(const CString* server)> HostLoginGetState;
inline constexpr TableEntry<21, void(const CString* server, CString* text)> HostLoginGetUserText;
inline constexpr TableEntry<29, int(const CString* server, int flag)> HostLoginSignInForServer;
inline constexpr TableEntry<30, int()> HostLoginGetServerCount;
inline constexpr TableEntry<31, int(int index, ByteString* name, ByteString* address, int* isDefault)>
    HostLoginGetServer;
inline constexpr TableEntry<35, int(const CString* server, const CString* token, const CString* email,
                                    const CString* pageAddress, CString* ticket)>
    HostLoginGetTicket;

// What the account plug-in hands to our callbacks: the server's domain, or for a server change its host address.
struct LoginServerRec
{
    const wchar_t* server;
};

using LoginNotice = void (*)(const LoginServerRec* server);
// `setUp` is 1 when the account plug-in set the server up; `libraryText` belongs to the service client library.
using LoginServerChanged = void (*)(const LoginServerRec* host, int setUp, char* libraryText);
using LoginOpenMessageCenter = int (*)(const LoginServerRec* server);

inline constexpr TableEntry<6, void(void (*callback)())> HostLoginSetNoopCallback;
inline constexpr TableEntry<7, void(LoginNotice)> HostLoginSetSignOutCallback;
inline constexpr TableEntry<8, void(LoginNotice)> HostLoginSetSignInCallback;
inline constexpr TableEntry<13, void(LoginOpenMessageCenter)> HostLoginSetOpenMessageCenterCallback;
inline constexpr TableEntry<18, void(LoginServerChanged)> HostLoginSetServerChangedCallback;
inline constexpr TableEntry<23, void(LoginNotice)> HostLoginSetRequestAppIdCallback;
