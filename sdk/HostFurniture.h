// The host's window furniture: document tabs, message bars, the progress dialog and key/value maps.
#pragma once

#include "sdk/HostCallbacks.h"
#include "sdk/HostDocument.h"
#include "sdk/HostStrings.h"
#include "sdk/HostUi.h"

#include <windows.h>

#include <cstddef>

// Zero when the host shows no document tabs.
inline constexpr HostOp<Table::Tabs, Ours(0), int()> HostTabsAvailable;
inline constexpr HostOp<Table::TabWindow, Ours(0), void(HWND tab, HICON icon)> HostTabsSetIcon;

// The document tabs of a frame; a tab is known by its window. Sending WM_CLOSE to a tab's window closes the tab.
DECLARE_HOST_HANDLE(TabBar);
// Null for a window that is no frame with tabs.
inline constexpr HostOp<Table::Tabs, Ours(1), TabBar(HWND frame)> HostTabsFind;
inline constexpr HostOp<Table::Tabs, Ours(2), void(TabBar, HWND tab)> HostTabsActivate;
inline constexpr HostOp<Table::TabWindow, Ours(1), void(HWND tab, const wchar_t* title)> HostTabsSetTitle;

// The icon-ready copy of a bitmap for a device context. The caller owns the new bitmap.
inline constexpr HostOp<Table::Bitmap, Ours(2), HBITMAP(HostBitmap, HDC)> HostBitmapToIconBitmap;

// What a bar's button calls, with the bar's first client data.
using MessageBarButtonProc = void (*)(void* clientData);

// A bar above a document. The host copies what it needs of the record; words without a name are given by value. The
// three button lists run side by side, one entry for each button.
struct KR_MessageBarRec
{
    int size = sizeof(*this);
    void* clientData[2]{};
    const char* name = "";
    const wchar_t* message = L"";
    int word14 = 0;
    int word18 = 0;
    int word1C = 0;
    const wchar_t* text20 = L"";
    int word24 = 0;
    int word28 = 0;
    ByteStringArray buttonIds{};
    WideStringArray buttonTitles{};
    const MessageBarButtonProc* buttonProcs{};
    int word38 = 1;
    int word3C = 0;
    int word40 = 0;
    const wchar_t* title = L"";
};
static_assert(sizeof(KR_MessageBarRec) == 0x48);
static_assert(offsetof(KR_MessageBarRec, name) == 0x0C);
static_assert(offsetof(KR_MessageBarRec, buttonIds) == 0x2C);
static_assert(offsetof(KR_MessageBarRec, word38) == 0x38);
static_assert(offsetof(KR_MessageBarRec, title) == 0x44);

// A bar added again under the same name replaces the older one.
inline constexpr HostOp<Table::MessageBar, Ours(0), void(Document, KR_MessageBarRec)> HostMessageBarAdd;
inline constexpr HostOp<Table::MessageBar, Ours(1), void(Document, const char* name, int show)> HostMessageBarShow;

DECLARE_HOST_HANDLE(Progress);

// A modeless progress dialog over the frame; it is drawn only when it is pumped.
inline constexpr HostOp<Table::Progress, Ours(0), Progress(HWND parent, int reserved)> HostProgressCreate;
inline constexpr HostOp<Table::Progress, Ours(1), void(Progress, int low, int high)> HostProgressSetRange;
inline constexpr HostOp<Table::Progress, Ours(2), void(Progress, WideString text)> HostProgressSetText;
inline constexpr HostOp<Table::Progress, Ours(3), void(Progress, int position)> HostProgressSetPos;
inline constexpr HostOp<Table::Progress, Ours(4), void(Progress)> HostProgressPump;
inline constexpr HostOp<Table::Progress, Ours(5), void(Progress)> HostProgressDestroy;

DECLARE_HOST_HANDLE(StringMapPosition);

// Walks a map of wide keys and narrow values; null marks the end. A value may be null.
inline constexpr HostOp<Table::StringMap, Ours(0), StringMapPosition(StringMap)> HostStringMapStart;
inline constexpr HostOp<Table::StringMap, Ours(1),
                        StringMapPosition(StringMap, StringMapPosition, const wchar_t** key, const char** value)>
    HostStringMapGetNext;
// A map of the caller's, which it destroys.
inline constexpr HostOp<Table::StringMap, Ours(2), StringMap(int reserved)> HostStringMapNew;
inline constexpr HostOp<Table::StringMap, Ours(3), void(StringMap, const wchar_t* key, const char* value)>
    HostStringMapSet;
inline constexpr HostOp<Table::StringMap, 8, void(StringMap)> HostStringMapClear;
inline constexpr HostOp<Table::StringMap, Ours(4), void(StringMap)> HostStringMapDestroy;
