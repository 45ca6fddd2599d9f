// The work that the addresses of the service's pages need on our side.
#pragma once

#include <cstdint>
#include <optional>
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

// Where a request to an address goes: its scheme, host and port, read by the system's URL cracker that our requests
// use, with the scheme's port where none is written. Scheme and host are in small letters; nothing else is made alike,
// so another spelling of a host, with a trailing dot or an IP address in another form, is another site.
struct Site
{
    std::wstring scheme;
    std::wstring host;
    std::uint16_t port = 0;

    bool operator==(const Site&) const = default;
};

// Nothing for what is not an http or https address, for one that names a user, and for a host of other characters than
// letters, digits, "-" and ".": a browser may read those otherwise than the cracker does, and no server of ours is
// named so.
std::optional<Site> SiteOf(const std::wstring& address);

// Whether both are addresses of one site. A page, a link or a request is the server's only so; a token or a ticket
// goes only to its own server's site.
bool IsOnServer(const std::wstring& url, const std::wstring& server);

// A download link with the user's token as its "access_token" parameter, in its query and before any fragment, so that
// the token never becomes part of the path and always reaches the server.
std::wstring AppendAccessToken(std::wstring_view link, std::wstring_view token);

// The address with a login ticket as its "ticket" parameter, which the account plug-in issues for the user of that
// server.
std::wstring AddLoginTicket(const std::wstring& address, const std::wstring& server, const std::wstring& token,
                            const std::wstring& email);

// The address with a login ticket in place of its access token. Empty when it is on no known server's site, or nobody
// is signed in to that server; callers then keep the address that they have.
std::wstring AppendLoginTicket(std::wstring address);
