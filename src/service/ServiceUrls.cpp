#include "service/ServiceUrls.h"

#include "base/Encoding.h"
#include "base/QueryValues.h"
#include "base/Text.h"
#include "service/CloudLogin.h"
#include "tracking/DomainAccess.h"
#include "win/WinHttpUrl.h"

#include <algorithm>

namespace
{
// Only ASCII letters: a host of any other letter is no site.
std::wstring AsciiLowercase(std::wstring text)
{
    std::ranges::transform(text, text.begin(), [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; });
    return text;
}

QueryPairs::value_type SplitPair(std::wstring_view part)
{
    const size_t equals = part.find(L'=');
    if (equals == part.npos)
        return {L"", std::wstring(part)};

    const std::wstring key(part.substr(0, equals));
    const std::wstring value(part.substr(equals + 1));
    return {key, key == L"title" ? Utf8ToWideString(UrlDecode(WideToUtf8String(value))) : value};
}

// Takes the token out of the address, where its key stays, so that no token travels beside the ticket. The token comes
// back as the server would read it.
std::wstring CutAccessToken(std::wstring& address)
{
    const size_t queryEnd = WithoutFragment(address).size();
    for (size_t start = address.find(L'?'); start < queryEnd; start = address.find(L'&', start))
    {
        ++start;
        const size_t end = std::min(address.find(L'&', start), queryEnd);
        const std::wstring_view parameter = std::wstring_view(address).substr(start, end - start);
        const size_t equals = parameter.find(L'=');
        if (equals == parameter.npos || !EqualsIgnoringCase(parameter.substr(0, equals), L"access-token"))
            continue;
        const size_t valueStart = start + equals + 1;
        std::wstring token = DecodeQueryValue(std::wstring_view(address).substr(valueStart, end - valueStart));
        address.erase(valueStart, end - valueStart);
        return token;
    }
    return {};
}
} // namespace

QueryPairs ParseUrlQuery(std::wstring_view address)
{
    const size_t questionMark = address.find(L'?');
    std::wstring_view query = questionMark == address.npos ? address : address.substr(questionMark + 1);

    QueryPairs pairs;
    while (!query.starts_with(L'&'))
    {
        const std::wstring_view part = query.substr(0, query.find(L'&'));
        pairs.push_back(SplitPair(part));
        query.remove_prefix(std::min(part.size() + 1, query.size()));
        if (query.empty())
            break;
    }
    return pairs;
}

std::wstring GetServerRoot(const std::wstring& address)
{
    return WinHttpUrl(address).GetTextThroughHostName();
}

std::optional<Site> SiteOf(const std::wstring& address)
{
    const WinHttpUrl url(address);
    const std::wstring scheme = AsciiLowercase(url.GetScheme());
    const std::wstring host = AsciiLowercase(url.GetHostName());
    const bool plainHost = !host.empty() && std::ranges::all_of(host, [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
    });
    if ((scheme != L"http" && scheme != L"https") || url.HasUserInfo() || !plainHost)
        return std::nullopt;
    return Site{scheme, host, url.GetPort()};
}

bool IsOnServer(const std::wstring& url, const std::wstring& server)
{
    const std::optional<Site> site = SiteOf(url);
    return site && site == SiteOf(server);
}

std::wstring AppendAccessToken(std::wstring_view link, std::wstring_view token)
{
    return AddQueryParameter(link, L"access_token", token);
}

std::wstring AddLoginTicket(const std::wstring& address, const std::wstring& server, const std::wstring& token,
                            const std::wstring& email)
{
    const std::string ticket = CCloudLogin::GetTicket(server, token, email, address);
    return AddQueryParameter(address, L"ticket", Utf8ToWideString(ticket));
}

std::wstring AppendLoginTicket(std::wstring address)
{
    const std::wstring token = CutAccessToken(address);
    // The ticket is only for the site of a server that the user is signed in to.
    const std::optional<std::wstring> server = FindDomainOfSite(address);
    if (!server)
        return {};

    const Account account = CCloudLogin::GetAccount(*server);
    if (!account.IsSignedIn())
        return {};
    return AddLoginTicket(address, *server, token, account.email);
}
