#pragma once

#include "sandbox/browser/PageView.h"
#include "sdk/HostTables.h"

#include <memory>
#include <vector>

namespace sandbox
{
class ServiceControl;

// The browser plug-in: it makes views that show the service's pages in the dialogs of other plug-ins and in tabs of the
// editor. The pages upload
// through the service's back door. Make it before Veltra is loaded; without it, the table is absent. It belongs to
// the user-interface thread.
class BrowserPlugin
{
public:
    explicit BrowserPlugin(ServiceControl& library);
    BrowserPlugin(const BrowserPlugin&) = delete;
    BrowserPlugin& operator=(const BrowserPlugin&) = delete;
    ~BrowserPlugin();

    // The page of the frontmost dialog that takes input, else that of the active tab; null when there is none.
    PageView* Frontmost() const;

    // Whether a view has yet to show the page of its last address.
    bool IsLoading() const;

    const Hft table;
    ServiceControl& service;
    std::vector<std::shared_ptr<PageView>> views; // in the order in which they were made
};

BrowserPlugin& TheBrowser();
} // namespace sandbox
