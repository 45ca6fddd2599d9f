#include "ui/HtmlPageDlg.h"

#include "base/HostResources.h"
#include "base/ImportedTable.h"
#include "base/Text.h"
#include "core/VeltraApp.h"
#include "sdk/BrowserTable.h"
#include "sdk/HostUi.h"
#include "ui/OpenLink.h"
#include "win/Module.h"

#include <utility>

namespace
{
// The service's pages that the host installs, in its folder, for when the service names none.
bool IsHostCopyOfPage(const std::wstring& path)
{
    const std::wstring folder = GetExecutableFolder() + L"\\Veltra\\";
    return path.size() > folder.size() && EqualsIgnoringCase(path.substr(0, folder.size()), folder) &&
           path.find(L"..") == std::wstring::npos;
}

// The browser plug-in's table; null without the plug-in.
Hft BrowserTableHandle()
{
    return theApp.m_pBrowserInterface ? theApp.m_pBrowserInterface->Handle() : nullptr;
}
} // namespace

CHtmlPageDlg::CHtmlPageDlg(int templateId, HWND parent, BrowserContext context, ScriptCommandProc scriptCommand,
                           LinkProc link)
    : Dialog(templateId, parent), m_context(std::move(context)), m_scriptCommand(scriptCommand), m_link(link)
{
}

bool CHtmlPageDlg::OnInitDialog()
{
    HostLangLocalizeDialog(g_hLangRes.load(), Handle(), TemplateId());
    HostUiThemeDialog(Handle());
    if (const std::wstring caption = Caption(); !caption.empty())
        SetWindowTextW(Handle(), caption.c_str());
    PlaceWindow();

    // The view answers script calls with what is the user's: any other page goes where a foreign link goes, and the
    // dialog does not come up.
    const std::wstring url = PageUrl();
    if (!IsHostCopyOfPage(url) && KeepOffServicePageOut(url))
        return false;

    // Without the browser plug-in the dialog stays empty, and the user can still close it.
    if (const Hft browser = BrowserTableHandle())
    {
        BrowserViewCallbacksRec callbacks{};
        callbacks.clientData = &m_context;
        callbacks.scriptCommand = m_scriptCommand;
        callbacks.link = m_link;
        void* view = nullptr;
        HostBrowserCreateView(browser, url.c_str(), Handle(), &callbacks, &view);
    }
    return true;
}

bool CHtmlPageDlg::PreTranslateMessage(MSG& message)
{
    if (const Hft browser = BrowserTableHandle(); browser && HostBrowserPreTranslateMessage(browser, &message))
        return true;
    // Enter would end the dialog as OK, which only the page may decide.
    return message.message == WM_KEYDOWN && message.wParam == VK_RETURN;
}

LRESULT CHtmlPageDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
    {
        if (const Hft browser = BrowserTableHandle())
            HostBrowserDestroyView(browser, Handle());
    }
    return Dialog::OnMessage(message, wParam, lParam);
}
