// The browser plug-in's table: HTML views in dialogs and tabs.
#pragma once

#include "sdk/HostStrings.h"
#include "sdk/HostTables.h"

#include <windows.h>

inline constexpr TableName BrowserTable{"Browser Extension HFT", 0};

// What a view calls while it lives. Every procedure gets the client data first; a null one is not called. The reply
// of a script command is a host string that the procedure fills, or leaves alone to give the page nothing.
struct BrowserViewCallbacksRec
{
    int size = sizeof(*this);
    void* clientData{};
    void (*created)(void* clientData, HWND view){};
    void* reserved1{};
    void (*scriptCommand)(void* clientData, const wchar_t* category, const wchar_t* command, const wchar_t* argument,
                          WideString reply){};
    void* reserved2[3]{};
    void (*closed)(void* clientData, HWND view){};
    int (*canClose)(){}; // tabs only: 1 lets the user close the tab
    // Non-zero, with `handled` set to 1, when the plug-in dealt with the link and the view must not follow it.
    int (*link)(void* clientData, int reserved, const wchar_t* url, int* handled){};
    void* reserved3[4]{};
};
static_assert(sizeof(BrowserViewCallbacksRec) == 60);
static_assert(offsetof(BrowserViewCallbacksRec, scriptCommand) == 16);
static_assert(offsetof(BrowserViewCallbacksRec, closed) == 32);
static_assert(offsetof(BrowserViewCallbacksRec, link) == 40);

// The view of a tab. The browser plug-in owns it, and it lives until the tab's closed procedure has been called.
class CHtmlView
{
public:
    // Shows another address in the view, as a link would. The optional texts may be null.
    virtual void Navigate2(const wchar_t* url, DWORD flags, const wchar_t* targetFrame, const wchar_t* headers,
                           const void* postData, DWORD postDataSize) = 0;

protected:
    ~CHtmlView() = default;
};

// A view in a new document tab of the host. It gives the view's window, whose parent is the tab's window, and that
// window's parent's parent is the frame. The tab has a copy of the icon; the record is read during the call.
inline constexpr TableEntry<0, HWND(const wchar_t* url, const wchar_t* title, HICON icon,
                                    const BrowserViewCallbacksRec*, CHtmlView** view)>
    HostBrowserCreateTabView;
// A view that fills the dialog; the record is read during the call.
inline constexpr TableEntry<1, HWND(const wchar_t* url, HWND dialog, const BrowserViewCallbacksRec*, void** reserved)>
    HostBrowserCreateView;
// Called while the dialog's window is destroyed.
inline constexpr TableEntry<2, void(HWND dialog)> HostBrowserDestroyView;
// Non-zero when a view took the message.
inline constexpr TableEntry<3, int(MSG*)> HostBrowserPreTranslateMessage;
