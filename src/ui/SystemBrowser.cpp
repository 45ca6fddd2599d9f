#include "ui/SystemBrowser.h"

#include "base/Text.h"

#include <windows.h>

#include <shellapi.h>

#include <array>
#include <string_view>

bool IsBrowsableAddress(const std::wstring& url)
{
    // The scheme must be one of these, written out in full: "https:" alone or "javascript:" is no page.
    constexpr std::array<std::wstring_view, 3> Allowed{L"http://", L"https://", L"mailto:"};
    for (const std::wstring_view scheme : Allowed)
    {
        if (url.size() > scheme.size() && EqualsIgnoringCase(std::wstring_view(url).substr(0, scheme.size()), scheme))
            return true;
    }
    return false;
}

bool OpenInSystemBrowser(const std::wstring& url)
{
    if (!IsBrowsableAddress(url))
        return false;
    ShellExecuteW(nullptr, L"open", url.c_str(), nullptr, nullptr, SW_SHOW);
    return true;
}
