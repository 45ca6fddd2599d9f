// The host application: what it is, its frames, and where a plug-in registers its callbacks.
#pragma once

#include "sdk/HostCallbacks.h"
#include "sdk/HostDocument.h"
#include "sdk/HostRibbon.h"
#include "sdk/HostStrings.h"
#include "sdk/HostUi.h"

#include <windows.h>

inline constexpr HostOp<Table::App, 58, int()> KRAppIsRunEmbedded;
inline constexpr HostOp<Table::App, 60, int()> HostAppHasRibbonUI;

inline constexpr HostOp<Table::App, Ours(0), void(ByteString*)> HostAppGetName;
inline constexpr HostOp<Table::App, Ours(1), void(WideString*)> HostAppGetTitle;
inline constexpr HostOp<Table::App, Ours(2), void(WideString*)> HostAppGetVersion;
inline constexpr HostOp<Table::App, Ours(3), void(ByteString*)> HostAppGetEdition;
inline constexpr HostOp<Table::App, Ours(4), void(WideString*)> HostAppGetRegistryRoot;
inline constexpr HostOp<Table::App, Ours(5), int()> HostAppCanCollectData;

inline constexpr HostOp<Table::App, Ours(10), HWND()> HostAppGetMainFrameWindow;
inline constexpr HostOp<Table::App, Ours(11), int()> HostAppGetFrameCount;
inline constexpr HostOp<Table::App, Ours(12), Frame(int index)> HostAppGetFrame;
inline constexpr HostOp<Table::App, 24, Document()> HostAppGetActiveDocument; // null when there is none
// The frame's client window, which parents the plug-in's hidden windows.
inline constexpr HostOp<Table::App, Ours(15), HWND()> HostAppGetMainWindow;
// Zero while the host is still starting or already quitting.
inline constexpr HostOp<Table::App, Ours(16), int()> HostAppIsReady;

// The host keeps calling through these records until the process ends.
inline constexpr HostOp<Table::App, Ours(20), void(const KR_AppEventCallbacksRec*)> HostAppRegisterAppEvents;
inline constexpr HostOp<Table::App, Ours(21), void(const KR_MessageFilterCallbacksRec*)> HostAppRegisterMessageFilter;
inline constexpr HostOp<Table::App, Ours(22), void(const KR_DocEventCallbacksRec*)> HostAppRegisterDocEvents;

inline constexpr HostOp<Table::App, Ours(23), void(const KR_PreferencePageCallbacksRec*)> HostAppAddPreferencePage;
// The page's create procedure hands its window back, with the title under which the host lists it.
inline constexpr HostOp<Table::App, Ours(27), void(HWND host, HWND page, const wchar_t* title)>
    HostAppSetPreferencePageWindow;
// Tells the host's usage statistics which choice the user made; the two texts may be empty.
inline constexpr HostOp<Table::App, Ours(28), void(const char* choice, const char* value, const char* detail)>
    HostAppRecordUsageChoice;
// Texts that the host holds for the plug-in under a name, until it has called the command-values procedure.
inline constexpr HostOp<Table::App, Ours(29), int(const char* name)> HostAppHasCommandValue;
inline constexpr HostOp<Table::App, Ours(30), int(const char* name)> HostAppGetCommandValueCount;
inline constexpr HostOp<Table::App, Ours(31), void(const char* name, int index, WideString value)>
    HostAppGetCommandValue;

// A record whose procedure the host may call, with objects of its own, while the registration lasts.
struct KR_HostObjectHandlerRec
{
    int size = sizeof(*this);
    int reserved{};
    int (*release)(void* a, const wchar_t* name, void* c, void* object){};
};
static_assert(sizeof(KR_HostObjectHandlerRec) == 12);

DECLARE_HOST_HANDLE(HostObjectHandler);
// Null when the host declined.
inline constexpr HostOp<Table::App, Ours(24), HostObjectHandler(const KR_HostObjectHandlerRec*)> HostAppRegisterHandler;
inline constexpr HostOp<Table::App, Ours(25), void(HostObjectHandler)> HostAppUnregisterHandler;

// Tells the host's usage statistics what the user did; the properties may be null.
inline constexpr HostOp<Table::App, Ours(26),
                        void(Document, const char* category, const char* action, StringMap properties)>
    HostAppRecordUsageEvent;

// The frame's window, of which its status bar is a child.
inline constexpr HostOp<Table::App, Ours(32), HWND(Frame)> HostAppGetFrameWindow;
// The colour of the host's theme, behind the status bar's items.
inline constexpr HostOp<Table::App, Ours(33), COLORREF()> HostAppGetThemeColor;

// The host copies the record; it calls the item's create procedure when the frame's status bar makes the item.
inline constexpr HostOp<Table::StatusBar, 0, int(Frame, const KR_StatusBarItemCallbacksRec*, int place)>
    HostStatusBarAddItem;
// The window of the status bar that the item's create procedure is given.
inline constexpr HostOp<Table::StatusBar, Ours(0), HWND(StatusBar)> HostStatusBarGetWindow;
// Every frame's status bar asks its items for their sizes again and lays them out.
inline constexpr HostOp<Table::StatusBar, Ours(1), void()> HostStatusBarRefresh;

DECLARE_HOST_HANDLE(ServiceRegistration);

inline constexpr HostOp<Table::Extension, Ours(0), ServiceRegistration(const KR_ServiceCallbacksRec*)>
    HostExtRegisterServiceCallbacks;
inline constexpr HostOp<Table::Extension, Ours(1), void(ServiceRegistration)> HostExtUnregisterServiceCallbacks;
inline constexpr HostOp<Table::Extension, Ours(2), int()> HostExtUseTrackedExtension;
inline constexpr HostOp<Table::Extension, Ours(3), int()> HostExtIsServiceOff;

// The host's script plug-ins, by name.
inline constexpr HostOp<Table::Extension, Ours(4), void()> HostExtRefreshScriptPlugins;
inline constexpr HostOp<Table::Extension, Ours(5), int(const char* name)> HostExtIsScriptPluginLoaded;
inline constexpr HostOp<Table::Extension, Ours(6), int(const char* name)> HostExtIsScriptPluginPresent;
inline constexpr HostOp<Table::Extension, Ours(7), int(const char* name, int enable)> HostExtEnableScriptPlugin;
