#pragma once

#include "base/ImportedTable.h"
#include "sdk/AccountTable.h"

#include <string>
#include <vector>

struct Account
{
    bool IsSignedIn() const { return !email.empty() && !token.empty(); }

    std::wstring email;
    std::wstring token;
};

struct AccountServer
{
    std::string name; // both in UTF-8
    std::string address;
    int defaultFlag; // 1 for the default server
};

// The link to the account plug-in, for the user-interface thread. The operations go through the application's one
// holder. Without the plug-in, or without one of its entries, nobody is signed in and every text is empty.
class CCloudLogin : public ImportedTable
{
public:
    CCloudLogin() : ImportedTable(AccountTable) {}

    // An empty server stands for the default one.
    static bool IsSignedIn(const std::wstring& server);
    static int GetLoginState(const std::wstring& server);
    static Account GetAccount(const std::wstring& server);
    static std::string GetUserId(const std::wstring& server); // in the ANSI code page
    static std::wstring GetUserText(const std::wstring& server);
    static void SignOut(const std::wstring& server);

    // In UTF-8.
    static std::string GetTicket(const std::wstring& server, const std::wstring& token, const std::wstring& email,
                                 const std::wstring& pageAddress);

    static int GetServerCount();
    static std::vector<AccountServer> GetServers();
};

// Has the account plug-in sign the user in, for the given server or else for that of the active document. Gives its
// answer when the user is then signed in, else 0.
int GetActiveDocLoginState(const std::wstring& server, int flag = 0);
