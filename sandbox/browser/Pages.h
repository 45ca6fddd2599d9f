// The service's pages as the stand-in browser shows them: a plain form for each.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace sandbox
{
class PageView;

// A check box whose state goes into the page's answer as "on" or "off".
struct PageChoice
{
    const char* member;
    const wchar_t* caption;
    bool ticked; // at first
};

struct PageButton
{
    const wchar_t* caption;
    void (*press)(PageView&);
};

struct Page
{
    std::wstring_view path;     // of the service's address
    std::wstring_view fileName; // of the page that the editor ships, or empty
    const wchar_t* heading;
    std::span<const PageChoice> choices;
    std::span<const PageButton> buttons;
    void (*load)(PageView&) = nullptr; // what the page asks once it is shown
};

// The page that an address shows: chosen by the path of a web address, or by the file name of a local one. Null for
// an address that the sandbox has no page for.
const Page* FindPage(const std::wstring& url);

// The registration page's Register button: it reads the copy through the plug-in, block by block, and uploads it.
void RegisterVersion(PageView& view);
} // namespace sandbox
