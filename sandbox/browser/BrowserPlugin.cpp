#include "sandbox/browser/BrowserPlugin.h"

#include "sandbox/common/Fault.h"

#include <algorithm>

namespace sandbox
{
namespace
{
// Entry 0, the tab view, is not served.
constexpr int EntryCount = 4;

BrowserPlugin* g_browser = nullptr;

HWND CreateView(const wchar_t* url, HWND dialog, const BrowserViewCallbacksRec* record, void**)
{
    if (!url || !IsWindow(dialog) || !record || record->size != sizeof(BrowserViewCallbacksRec))
        Fault("a view was asked for without an address, a dialog or a whole record");
    std::shared_ptr<PageView> view = PageView::Create(url, dialog, *record);
    if (!view)
        return nullptr;
    g_browser->views.push_back(view);
    return view->Handle();
}

void DestroyView(HWND dialog)
{
    std::erase_if(g_browser->views, [&](const std::shared_ptr<PageView>& view) { return view->Dialog() == dialog; });
}

// A key may press a button that ends a dialog and its view.
int PreTranslateMessage(MSG* message)
{
    const std::vector<std::shared_ptr<PageView>> views = g_browser->views;
    return std::ranges::any_of(views, [&](const auto& view) { return view->TakeKey(*message); });
}
} // namespace

BrowserPlugin::BrowserPlugin(ServiceControl& library) : table(HostHftNewTable(EntryCount)), service(library)
{
    g_browser = this;
    HostHftPublishTable(BrowserTable.name, BrowserTable.version, table);
    HostBrowserCreateView.Set(table, CreateView);
    HostBrowserDestroyView.Set(table, DestroyView);
    HostBrowserPreTranslateMessage.Set(table, PreTranslateMessage);
}

BrowserPlugin::~BrowserPlugin()
{
    g_browser = nullptr;
}

PageView* BrowserPlugin::Frontmost() const
{
    for (auto view = views.rbegin(); view != views.rend(); ++view)
    {
        const HWND dialog = (*view)->Dialog();
        if ((*view)->Handle() && IsWindowVisible(dialog) && IsWindowEnabled(dialog))
            return view->get();
    }
    return nullptr;
}

BrowserPlugin& TheBrowser()
{
    if (!g_browser)
        Fault("the browser plug-in was called after its end");
    return *g_browser;
}
} // namespace sandbox
