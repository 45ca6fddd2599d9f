// Tabs for any address that the host asks us to show: one for each distinct page, reused whatever the query.
#pragma once

#include "ui/HtmlTab.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

// One open common tab.
struct CommonTabRecord
{
    CHtmlTab tab;
    std::wstring m_strUrl; // the address the tab was created with; later navigations leave it
};

// The pages in these tabs reach no command of ours; their links lead where those of our other tabs do. For the host's
// user-interface thread.
class CCommonHtmlTabViewMgr
{
public:
    static CCommonHtmlTabViewMgr& GetInstance();

    // An empty title shows the address's page. FALSE when no tab could be made, or a reused one has no view.
    BOOL OpenUrl(const std::wstring& url, const std::wstring& title);

    // Each tab is closed as the user would close it, and the list is empty afterwards.
    void CloseAllTabs();

    // In the order of their creation.
    std::vector<std::unique_ptr<CommonTabRecord>> m_vecTabs;

private:
    CCommonHtmlTabViewMgr() = default;

    BOOL CreateHtmlTab(const std::wstring& url, const std::wstring& title);
    static void OnTabClosed(void* clientData, HWND viewWindow);
};
