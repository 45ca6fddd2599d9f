#include "ui/CommonHtmlTabViewMgr.h"

#include "base/Text.h"
#include "core/GlobalHandler.h"
#include "ui/MessageCenterMgr.h"
#include "ui/SystemBrowser.h"
#include "win/Guard.h"

#include <algorithm>

namespace
{
void IgnoreCreated(void*, HWND) {}
} // namespace

CCommonHtmlTabViewMgr& CCommonHtmlTabViewMgr::GetInstance()
{
    static CCommonHtmlTabViewMgr manager;
    return manager;
}

BOOL CCommonHtmlTabViewMgr::OpenUrl(const std::wstring& url, const std::wstring& title)
{
    // With no address there is no page to show.
    if (url.empty())
        return FALSE;
    const std::wstring tabTitle = title.empty() ? PageKeyOf(url) : title;
    if (CGlobalHandler::SelectTabOrBrowser() != 0)
    {
        OpenInSystemBrowser(url);
        return TRUE;
    }
    const std::wstring pageKey = PageKeyOf(url);
    const auto reused = std::ranges::find_if(m_vecTabs, [&](const std::unique_ptr<CommonTabRecord>& record) {
        return EqualsIgnoringCase(PageKeyOf(record->m_strUrl), pageKey);
    });
    if (reused == m_vecTabs.end())
        return CreateHtmlTab(url, tabTitle);
    const CHtmlTab& tab = (*reused)->tab;
    tab.Activate();
    tab.SetTitle(tabTitle);
    return tab.Navigate(url);
}

BOOL CCommonHtmlTabViewMgr::CreateHtmlTab(const std::wstring& url, const std::wstring& title)
{
    if (!IsBrowserPluginReady(FALSE))
        return FALSE;
    // No script procedure: these pages may be anybody's, and the bridge hands out the user's token.
    const BrowserViewCallbacksRec callbacks{
        .clientData = this,
        .created = IgnoreCreated,
        .closed = Guarded<OnTabClosed>,
        .canClose = Guarded<OnTabCanClose, 1>,
        .link = Guarded<CMessageCenterMgr::OnOpenDocFromPage, 0>,
    };
    auto record = std::make_unique<CommonTabRecord>();
    record->tab.Create(url, title, TabIcon::WebPage, callbacks);
    if (record->tab.m_hViewWnd)
    {
        record->m_strUrl = url;
        m_vecTabs.push_back(std::move(record));
    }
    return TRUE;
}

void CCommonHtmlTabViewMgr::OnTabClosed(void*, HWND viewWindow)
{
    std::vector<std::unique_ptr<CommonTabRecord>>& tabs = GetInstance().m_vecTabs;
    const auto closed = std::ranges::find_if(
        tabs, [&](const std::unique_ptr<CommonTabRecord>& record) { return record->tab.IsWindowOf(viewWindow); });
    if (closed != tabs.end())
        tabs.erase(closed);
}

void CCommonHtmlTabViewMgr::CloseAllTabs()
{
    // Each close removes its record from the list while the walk goes on, so the walk keeps its own list.
    std::vector<CommonTabRecord*> visiting;
    for (const std::unique_ptr<CommonTabRecord>& record : m_vecTabs)
        visiting.push_back(record.get());
    for (CommonTabRecord* const record : visiting)
    {
        const bool listed = std::ranges::any_of(
            m_vecTabs, [&](const std::unique_ptr<CommonTabRecord>& each) { return each.get() == record; });
        if (listed && record->tab.IsOpen())
            record->tab.Close();
    }
    m_vecTabs.clear();
}
