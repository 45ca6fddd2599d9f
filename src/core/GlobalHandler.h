#pragma once

#include "sdk/HostApp.h"

// The program-wide controller: it brings every subsystem up, takes them down again, and keeps the records through
// which the host calls. Unless a member says otherwise, it belongs to the host's user-interface thread.
class CGlobalHandler
{
public:
    static CGlobalHandler& GetInstance();

    // Neither stops early: a step that fails leaves its own object absent, which its users test.
    void Init();
    void UnInit();

    // The screen has 144 dots per inch or more, and gets the larger pictures.
    const bool m_bHighDpi;

private:
    CGlobalHandler();

    void RegisterCallbacks();

    // The host keeps calling through these records until the process ends.
    KR_AppEventCallbacksRec m_appEventsRec;
    KR_MessageFilterCallbacksRec m_msgFilterRec;
    KR_DocEventCallbacksRec m_docEventsRec;
    KR_ServiceCallbacksRec m_serviceCallbacksRec;

    // Not an owning handle: when the host ends without unloading us, it must not be called any more.
    ServiceRegistration m_hServiceCallbacks = nullptr;
};
