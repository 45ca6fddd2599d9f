// The page dialogs' fixture: the tracking host and the service, with the browser plug-in's table served here. Each
// view that a dialog asks for is noted, and a test plays its page through the callbacks that the dialog gave.
#pragma once

#include "sdk/BrowserTable.h"
#include "tests/tracking/TrackingTest.h"
#include "ui/BrowserBridge.h"

#include <functional>
#include <optional>

class FakeBrowser
{
public:
    struct View
    {
        std::wstring url;
        HWND dialog;
        BrowserViewCallbacksRec callbacks;
    };

    FakeBrowser();
    FakeBrowser(const FakeBrowser&) = delete;
    FakeBrowser& operator=(const FakeBrowser&) = delete;
    ~FakeBrowser();

    // The page's script calls the plug-in. The reply, or nothing when the plug-in left it alone.
    static std::optional<std::wstring> Call(const View& view, const std::wstring& category, const std::wstring& command,
                                            const std::wstring& argument = {});

    const Hft table;
    std::vector<View> views;
    int destroyed = 0;
    bool takesMessages = false; // the view consumes every message that it is offered

    // What the page does once it has loaded, from the dialog's own message loop.
    std::function<void(View&)> onLoad;
};

// A path as it stands in a JSON string that a page or the host writes.
std::wstring JsonEscaped(const std::wstring& path);

// Calls the bridge as a view of that context does.
std::optional<std::wstring> CallBridge(const BrowserContext& context, const std::wstring& category,
                                       const std::wstring& command, const std::wstring& argument = {});

class PageTest : public TrackingTest
{
protected:
    FakeBrowser browser;
};
