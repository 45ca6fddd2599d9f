#pragma once

#include "sdk/HostApp.h"

#include <mutex>
#include <string>

// The program-wide controller: it brings every subsystem up, takes them down again, and keeps the records through
// which the host calls. Unless a member says otherwise, it belongs to the host's user-interface thread.
class CGlobalHandler
{
public:
    static CGlobalHandler& GetInstance();

    // Neither stops early: a step that fails leaves its own object absent, which its users test.
    void Init();
    void UnInit();

    // Sets the service up for a domain, or with `endPointIsHost` for the server at that address, and gives the domain
    // that it settled on; empty when none was found. It pumps messages while it waits.
    std::wstring DoInitApi(bool endPointIsHost, const std::wstring& text);

    // Prompts with a "Don't show again" box. The first gives whether to go on with the clone.
    static bool PromptForkDoc();
    static void PromptForkDocResult(bool cloned);
    static void PromptWithDontShowAgain(const std::wstring& text, const wchar_t* flag);

    // Whether the host, the user and the policies all allow usage data to be collected.
    static bool ReloadCollectSettings();

    // Shows on the ribbon of every frame whether notifications are unread.
    void ShowVeltraNotification(bool hasUnread);

    // The user agent and the header block of downloads: empty until they are built, and read from any thread.
    void BuildJsonRequestHeaders();
    std::wstring GetUserAgent() const;
    std::wstring GetRequestHeaders() const;

    // The ribbon's index of the unread picture, and the state with which a new ribbon starts.
    int m_nNotificationImage = 0;
    bool m_bHasUnreadNotification = false;

    // The screen has 144 dots per inch or more, and gets the larger pictures.
    const bool m_bHighDpi;

    // The about page has been asked for in this run; cleared when it could not be shown then.
    bool m_bAboutRequested = false;

private:
    CGlobalHandler();

    void RegisterCallbacks();
    static void SaveDeviceModel();

    // The host keeps calling through these records until the process ends.
    KR_AppEventCallbacksRec m_appEventsRec;
    KR_MessageFilterCallbacksRec m_msgFilterRec;
    KR_DocEventCallbacksRec m_docEventsRec;
    KR_ServiceCallbacksRec m_serviceCallbacksRec;

    // Not an owning handle: when the host ends without unloading us, it must not be called any more.
    ServiceRegistration m_hServiceCallbacks = nullptr;

    mutable std::mutex m_headersMutex; // guards the two below
    std::wstring m_strUserAgent;
    std::wstring m_strRequestHeaders;
};

// The front door to the service for a domain, or with an empty text for the record end point: 1 when it may be used,
// 0 when the user has been told why not.
int InitApiForCurrentDomain(const wchar_t* text);

// Whether the other plug-ins' tables were imported. Without the account plug-in the user is told.
BOOL IsBrowserPluginReady(BOOL showMessage);
BOOL IsLoginPluginReady();

// The answer of the first registered handler that takes another plug-in's request, else -1.
int DispatchPluginRequest(void* request);
