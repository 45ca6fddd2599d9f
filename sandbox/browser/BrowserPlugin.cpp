#include "sandbox/browser/BrowserPlugin.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"

#include <algorithm>

namespace sandbox
{
namespace
{
constexpr int EntryCount = 4;

BrowserPlugin* g_browser = nullptr;

// The views of closed tabs and dialogs have no window any more.
void Keep(std::shared_ptr<PageView> view)
{
    std::erase_if(g_browser->views, [](const std::shared_ptr<PageView>& each) { return !each->Handle(); });
    g_browser->views.push_back(std::move(view));
}

// A new tab of the editor, which holds the view; the tab's entry gets a copy of the icon.
HWND CreateTabView(const wchar_t* url, const wchar_t* title, HICON icon, const BrowserViewCallbacksRec* record,
                   CHtmlView** out)
{
    if (!url || !title || !record || record->size != sizeof(BrowserViewCallbacksRec) || !out)
        Fault("a tab's view was asked for without an address, a title, a whole record or a place for the view");
    *out = nullptr;
    PageTab& tab = TheEditor().OpenPage(title, UniqueIcon(icon ? CopyIcon(icon) : nullptr), record->canClose);
    std::shared_ptr<PageView> view = PageView::Create(url, tab.Handle(), *record);
    if (!view)
        Fault("a tab's view could not be made");
    *out = view.get();
    Keep(view);
    return view->Handle();
}

HWND CreateView(const wchar_t* url, HWND dialog, const BrowserViewCallbacksRec* record, void**)
{
    if (!url || !IsWindow(dialog) || !record || record->size != sizeof(BrowserViewCallbacksRec))
        Fault("a view was asked for without an address, a dialog or a whole record");
    std::shared_ptr<PageView> view = PageView::Create(url, dialog, *record);
    if (!view)
        return nullptr;
    Keep(view);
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
    HostBrowserCreateTabView.Set(table, CreateTabView);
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
        // A tab's view is behind any modal window, which disables the frame that holds the tab.
        const HWND holder = (*view)->Dialog();
        if ((*view)->Handle() && IsWindowVisible(holder) && IsWindowEnabled(GetAncestor(holder, GA_ROOT)))
            return view->get();
    }
    return nullptr;
}

bool BrowserPlugin::IsLoading() const
{
    return std::ranges::any_of(views, [](const std::shared_ptr<PageView>& view) { return view->IsLoading(); });
}

BrowserPlugin& TheBrowser()
{
    if (!g_browser)
        Fault("the browser plug-in was called after its end");
    return *g_browser;
}
} // namespace sandbox
