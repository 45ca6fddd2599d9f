#pragma once

#include "tracking/TrackedDocRecord.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CADInterface;
class CBrowserInterface;
class CCloudLogin;
class CKC_ThreadController;
class CLoginToolTipWnd;
class CPluginInterface;
class CTooltipWnd;
class CTrackerWnd;
class CUpdateNotificationMgr;
struct ServicePluginRecord;

enum class PluginStage
{
    Constructed = -1,
    Published = 0,
    Imported = 1,
    Initialised = 2,
};

// The owner of the plug-in's long-lived objects. They are made and deleted on the host's user-interface thread, in the
// order of the load sequence, and each is null outside its time.
class CVeltraApp
{
public:
    CVeltraApp();
    ~CVeltraApp();

    // At the start of a load. The module may have stayed loaded since an earlier one, for work that outlived its
    // unload: nothing of that load is kept, and what its work still does reaches none of this.
    void StartFresh();

    // A copy of the document's record, or a new record for it when it is not listed.
    TrackedDocRecord GetDocRecord(Document doc) const;

    // Replaces the record of the same document, or appends this one.
    void SetDocRecord(TrackedDocRecord record);

    // The listed records with exactly these ids. The pointers are valid until the list changes.
    std::vector<TrackedDocRecord*> FindDocRecords(const std::wstring& docIdUrl, const std::wstring& versionIdUrl);

    PluginStage LoadStage = PluginStage::Constructed;

    // From publishing on.
    std::unique_ptr<CPluginInterface> m_pPluginInterface;

    // From importing on, whether or not the other plug-in is installed.
    std::unique_ptr<CCloudLogin> m_pCloudLogin;
    std::unique_ptr<CBrowserInterface> m_pBrowserInterface;
    std::unique_ptr<CADInterface> m_pADInterface;

    // Between CGlobalHandler::Init and UnInit.
    std::unique_ptr<CKC_ThreadController> m_pThreadController;
    std::unique_ptr<CTrackerWnd> m_pTrackerWnd;

    void CreateTrackerWnd();
    // The window's background calls get at most that long, and never more than their own limits.
    void CloseTrackerWnd(DWORD limitMs = INFINITE);

    // The person tooltip, from the main frame's first creation until it has hidden; the login tooltip, from the
    // first notice about the user's token until UnInit. Each is made only while the account plug-in is there.
    std::unique_ptr<CTooltipWnd> m_pTooltipWnd;
    std::unique_ptr<CLoginToolTipWnd> m_pLoginTooltip;

    void CreateLoginTooltip();
    void ShowLoginTooltip();
    void DeletePersonTooltip();
    void CloseTooltipWnd();

    // Filled on the job worker, and emptied at unload. A job that outlives the unload finds them stopped, or a later
    // load under way, and stops and frees the one that it launched itself.
    std::mutex m_servicePluginMutex; // guards the two below
    std::vector<std::unique_ptr<ServicePluginRecord>> m_servicePluginLibs;
    bool m_servicePluginsStopped = false;

    // One record for each open document. No other thread reads it: a worker is given a copy of the record it needs.
    std::vector<TrackedDocRecord> m_openDocs;

    // The documents' update bars, which their records point to: one keeper for a document, made when first asked for.
    // Deleting it hides its bars and clears the pointer of its document's record.
    CUpdateNotificationMgr* MakeUpdateNotificationMgr(Document doc);
    void DeleteUpdateNotificationMgr(Document doc);
    void DeleteUpdateNotificationMgrs();

    // Message-center addresses that came while the main frame was disabled, in the order of their arrival; opened,
    // and emptied, once it is enabled again. One timer polls for that while any is queued. For the user-interface
    // thread.
    std::vector<std::wstring> m_queuedMsgCenterUrls;
    UINT_PTR m_deferTimer = 0;
    void OpenQueuedMessageURLs();

    // At unload: no tick may come into code that is gone, and nothing queued opens.
    void StopDeferredMessageCenter();

private:
    std::vector<std::unique_ptr<CUpdateNotificationMgr>> m_updateNotificationMgrs;
};

extern CVeltraApp theApp;

// Opens a message-center address, with a login ticket when the user is signed in to its server, in the open
// message-center tab or a new one; while a modal window disables the main frame, once the frame is enabled again.
void DeferUntilFrameEnabled(std::wstring url);
