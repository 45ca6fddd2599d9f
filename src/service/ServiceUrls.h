// The work that the addresses of the service's pages need on our side.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

using QueryPairs = std::vector<std::pair<std::wstring, std::wstring>>;

// The keys and values behind the "?", or of the whole text when there is none, up to the first empty pair. A part
// without "=" is a value with an empty key. Only the value of "title" is percent-decoded.
QueryPairs ParseUrlQuery(std::wstring_view address);

// The address up to the end of its host name, which is how the account plug-in knows a server. Empty for what is no
// URL.
std::wstring GetServerRoot(const std::wstring& address);

// Whether the address lies on the server, which may be named by any address on it: the same scheme and host, whatever
// the port, the path or the letter case. A token or a ticket goes only to its own server.
bool IsOnServer(const std::wstring& url, const std::wstring& server);

// A download link with the user's token as its "access_token" parameter, in its query and before any fragment, so that
// the token never becomes part of the path and always reaches the server.
std::wstring AppendAccessToken(std::wstring_view link, std::wstring_view token);

// The address with a login ticket as its "ticket" parameter, which the account plug-in issues for the user of that
// server.
std::wstring AddLoginTicket(const std::wstring& address, const std::wstring& server, const std::wstring& token,
                            const std::wstring& email);

// The address with a login ticket in place of its access token. Empty when nobody is signed in to its server; callers
// then keep the address that they have.
std::wstring AppendLoginTicket(std::wstring address);
