#include "ui/HtmlPageDlg.h"

#include "base/HostResources.h"
#include "base/ImportedTable.h"
#include "core/VeltraApp.h"
#include "sdk/BrowserTable.h"
#include "sdk/HostUi.h"

#include <utility>

namespace
{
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

    // Without the browser plug-in the dialog stays empty, and the user can still close it.
    if (const Hft browser = BrowserTableHandle())
    {
        BrowserViewCallbacksRec callbacks{};
        callbacks.clientData = &m_context;
        callbacks.scriptCommand = m_scriptCommand;
        callbacks.link = m_link;
        void* view = nullptr;
        HostBrowserCreateView(browser, PageUrl().c_str(), Handle(), &callbacks, &view);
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
