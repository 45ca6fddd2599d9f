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
    int (*canClose)(){};
    // Non-zero, with `handled` set to 1, when the plug-in dealt with the link and the view must not follow it.
    int (*link)(void* clientData, int reserved, const wchar_t* url, int* handled){};
    void* reserved3[4]{};
};
static_assert(sizeof(BrowserViewCallbacksRec) == 60);
static_assert(offsetof(BrowserViewCallbacksRec, scriptCommand) == 16);
static_assert(offsetof(BrowserViewCallbacksRec, closed) == 32);
static_assert(offsetof(BrowserViewCallbacksRec, link) == 40);

// A view that fills the dialog; the record is read during the call.
inline constexpr TableEntry<1, HWND(const wchar_t* url, HWND dialog, const BrowserViewCallbacksRec*, void** reserved)>
    HostBrowserCreateView;
// Called while the dialog's window is destroyed.
inline constexpr TableEntry<2, void(HWND dialog)> HostBrowserDestroyView;
// Non-zero when a view took the message.
inline constexpr TableEntry<3, int(MSG*)> HostBrowserPreTranslateMessage;
