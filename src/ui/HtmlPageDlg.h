#pragma once

#include "ui/BrowserBridge.h"
#include "win/Dialog.h"

#include <string>

struct BrowserViewCallbacksRec;

// A modal dialog that one of the service's pages fills, through the browser plug-in's view. The view's script calls
// reach the page command bridge with this dialog as their context.
class CHtmlPageDlg : public Dialog
{
public:
    using ScriptCommandProc = void (*)(void*, const wchar_t*, const wchar_t*, const wchar_t*, WideString);
    using LinkProc = int (*)(void*, int, const wchar_t*, int*);

    CHtmlPageDlg(int templateId, HWND parent, BrowserContext context, ScriptCommandProc scriptCommand,
                 LinkProc link = nullptr);

protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG& message) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The address of the page, and the caption; an empty caption keeps the template's.
    virtual std::wstring PageUrl() const = 0;
    virtual std::wstring Caption() const = 0;
    // Where the window goes before the page is loaded; by default the template's size and place.
    virtual void PlaceWindow() {}

    // What the view hands back with each script call; it may change only while the dialog has no window.
    BrowserContext& Context() { return m_context; }

private:
    BrowserContext m_context; // the view's client data, at this address while the dialog lives
    ScriptCommandProc m_scriptCommand;
    LinkProc m_link;
};
