#include "ui/SystemBrowser.h"

#include "base/Text.h"
#include "win/WinHttpUrl.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <string_view>

namespace
{
constexpr std::wstring_view Http = L"http://";
constexpr std::wstring_view Https = L"https://";
constexpr std::wstring_view Mailto = L"mailto:";

bool HasScheme(std::wstring_view url, std::wstring_view scheme)
{
    return url.size() > scheme.size() && EqualsIgnoringCase(url.substr(0, scheme.size()), scheme);
}

// The shell puts the address into the handler's command line, often between quotes: a quote, a backslash before the
// closing quote, a space or a control character would let it end there and add arguments of its own.
bool CouldLeaveItsArgument(wchar_t character)
{
    return character <= L' ' || (character >= 0x7F && character <= 0x9F) || character == L'"' || character == L'\\';
}
} // namespace

bool IsBrowsableAddress(const std::wstring& url)
{
    if (std::ranges::any_of(url, CouldLeaveItsArgument))
        return false;
    // The scheme must be one of these, written out in full: "https:" alone or "javascript:" is no page.
    if (HasScheme(url, Mailto))
        return true;
    if (!HasScheme(url, Http) && !HasScheme(url, Https))
        return false;
    // A web address that the system takes apart, with a host.
    return !WinHttpUrl(url).GetHostName().empty();
}

bool OpenInSystemBrowser(const std::wstring& url)
{
    if (!IsBrowsableAddress(url))
        return false;
    ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOW);
    return true;
}
