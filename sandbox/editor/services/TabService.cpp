#include "sandbox/common/Fault.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostFurniture.h"

#include <algorithm>

namespace sandbox
{
template <>
struct ObjectBehind<TabBar>
{
    using Type = HWND; // the frame
};

namespace
{
PageTab& PageOf(HWND tab, const char* operation)
{
    PageTab* const page = TheEditor().FindPage(tab);
    if (!page)
        Fault(std::string(operation) + " was given a window that is no page's tab");
    return *page;
}

// Only the main frame has tabs.
TabBar FindTabs(HWND frame)
{
    return frame && frame == TheEditor().frame.Handle() ? TheEditor().handles.Lend<TabBar>(frame) : nullptr;
}

void ActivateTab(TabBar tabs, HWND tab)
{
    if (!tabs || ObjectOf(tabs) != TheEditor().frame.Handle())
        Fault("HostTabsActivate was given no tabs of the frame");
    TheEditor().ActivatePage(PageOf(tab, "HostTabsActivate"));
}

void SetTabTitle(HWND tab, const wchar_t* title)
{
    PageOf(tab, "HostTabsSetTitle").SetTitle(title ? title : L"");
}
} // namespace

void ServeTabs(HostTables& tables)
{
    tables.Serve(HostTabsFind, "HostTabsFind", FindTabs);
    tables.Serve(HostTabsActivate, "HostTabsActivate", ActivateTab);
    tables.Serve(HostTabsSetTitle, "HostTabsSetTitle", SetTabTitle);
    tables.Serve(HostTabsAvailable, "HostTabsAvailable", TellFlag<&EditorFacts::showsTabs>);
    tables.Serve(HostTabsSetIcon, "HostTabsSetIcon", [](HWND tab, HICON icon) {
        const auto& documents = TheEditor().documents;
        const auto owner = std::ranges::find_if(documents, [&](Document doc) {
            const auto& documentTab = ObjectOf(doc).tab;
            return documentTab && documentTab->Handle() == tab;
        });
        if (owner == documents.end() || !tab)
            Fault("an icon was set on a window that is no document's tab");
        // The caller destroys its icon right after the call.
        ObjectOf(*owner).tab->SetIcon(UniqueIcon(icon ? CopyIcon(icon) : nullptr));
    });
}
} // namespace sandbox
