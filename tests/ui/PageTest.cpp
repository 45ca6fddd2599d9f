/*
 * Stands in for the browser plug-in by publishing a function table whose create entry notes each
 * view and starts a timer, so that the page's script runs later, from the dialog's own message
 * loop. The table's functions carry no object, so they reach the fixture through one global
 * pointer, which the constructor sets and the destructor clears; only one FakeBrowser can serve at
 * a time. Script calls go through a noted view's callbacks or straight to the bridge, and both use
 * a marker text to tell an untouched reply from an empty one.
 */
#include "tests/ui/PageTest.h"

#include "base/HostStrings.h"

namespace
{
FakeBrowser* g_browser = nullptr;
UINT_PTR g_loadTimer = 0;

// A reply that no command gives, which shows that the plug-in left the reply alone.
constexpr wchar_t Untouched[] = L"(untouched)";

void CALLBACK LoadPage(HWND, UINT, UINT_PTR timer, DWORD)
{
    // A timer repeats until it is killed. It goes before onLoad runs, so a page that handles
    // messages itself is not played a second time.
    KillTimer(nullptr, timer);
    if (g_browser && g_browser->onLoad && !g_browser->views.empty())
        g_browser->onLoad(g_browser->views.back());
}

HWND CreateView(const wchar_t* url, HWND dialog, const BrowserViewCallbacksRec* callbacks, void**)
{
    g_browser->views.push_back({url, dialog, *callbacks});
    // Without a window, SetTimer ignores the id passed in and makes its own, which LoadPage then
    // gets as its timer argument.
    g_loadTimer = SetTimer(nullptr, 0, 0, LoadPage);
    return dialog;
}

std::optional<std::wstring> ReplyOf(const CHostWideString& reply)
{
    const std::wstring text = reply.Text();
    return text == Untouched ? std::nullopt : std::optional(text);
}
} // namespace

FakeBrowser::FakeBrowser() : table(HostHftNewTable(4))
{
    g_browser = this;
    HostHftPublishTable(BrowserTable.name, BrowserTable.version, table);
    HostBrowserCreateView.Set(table, CreateView);
    HostBrowserDestroyView.Set(table, [](HWND) { ++g_browser->destroyed; });
    HostBrowserPreTranslateMessage.Set(table, [](MSG*) -> int { return g_browser->takesMessages; });
}

FakeBrowser::~FakeBrowser()
{
    g_browser = nullptr;
}

std::optional<std::wstring> FakeBrowser::Call(const View& view, const std::wstring& category,
                                              const std::wstring& command, const std::wstring& argument)
{
    const CHostWideString reply(Untouched);
    view.callbacks.scriptCommand(view.callbacks.clientData, category.c_str(), command.c_str(), argument.c_str(),
                                 reply.Get());
    return ReplyOf(reply);
}

std::optional<std::wstring> CallBridge(const BrowserContext& context, const std::wstring& category,
                                       const std::wstring& command, const std::wstring& argument)
{
    const CHostWideString reply(Untouched);
    BrowserCommandHandler(const_cast<BrowserContext*>(&context), category.c_str(), command.c_str(), argument.c_str(),
                          reply.Get());
    return ReplyOf(reply);
}

std::wstring JsonEscaped(const std::wstring& path)
{
    std::wstring escaped;
    for (const wchar_t c : path)
        escaped += c == L'\\' ? std::wstring(L"\\\\") : std::wstring(1, c);
    return escaped;
}
