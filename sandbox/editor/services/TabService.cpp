#include "sandbox/common/Fault.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostFurniture.h"

#include <algorithm>

namespace sandbox
{
void ServeTabs(HostTables& tables)
{
    tables.Serve(HostTabsAvailable, TellFlag<&EditorFacts::showsTabs>);
    tables.Serve(HostTabsSetIcon, [](HWND tab, HICON icon) {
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
