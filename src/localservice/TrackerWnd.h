#pragma once

#include "localservice/AboutAddress.h"
#include "localservice/DocInfoUpload.h"
#include "localservice/DomainLookup.h"
#include "tracking/Operations.h"
#include "win/Window.h"

#include <string>

// What the other threads post to the tracker window. Who posts a heap object hands it over only when the post
// succeeded; the handler then owns it.
inline constexpr UINT WM_TRACKER_RECONNECT = WM_USER + 1001;             // the communication thread gave up
inline constexpr UINT WM_TRACKER_LOCAL_SERVICE = WM_USER + 1004;         // wParam: CString* domain; lParam: 0 linked
inline constexpr UINT WM_TRACKER_DESTROY_TOOLTIP = WM_USER + 1005;       // the person tooltip has hidden itself
inline constexpr UINT WM_TRACKER_START_OWNER_LOOKUPS = WM_USER + 1006;   // after a sign-in or a sign-out
inline constexpr UINT WM_TRACKER_DOC_OWNER_FOUND = WM_USER + 1008;       // wParam: the owner job's id, a Document
inline constexpr UINT WM_TRACKER_ABOUT_URL_DONE = WM_USER + 1009;        // lParam: 1 when the domain was looked up
inline constexpr UINT WM_TRACKER_SET_REVIEW_PLUGIN_KEY = WM_USER + 1010; // wParam: the script plug-in's kind
inline constexpr UINT WM_TRACKER_GET_ABOUT_URL = WM_USER + 1011;
inline constexpr UINT WM_TRACKER_OPEN_MESSAGE = WM_USER + 36116; // wParam: Document; lParam: CString* message

// The hidden window that receives, on the user-interface thread, what workers, jobs, pages and the local service
// post. It also runs the blocking service calls of that thread on threads of its own, and pumps messages meanwhile.
class CTrackerWnd : public Window
{
public:
    CTrackerWnd() = default;

    // Waits for the threads that it started, and frees what the messages still queued for it own.
    ~CTrackerWnd() override;

    // A hidden child of the host's main window; without one, a window for messages only.
    bool Create(HWND parent);

    // The service's domain of a host address, looked up by host or else by domain; empty when there is none.
    std::wstring GetDomainSync(const std::wstring& hostAddress, bool byHost);

    // Uploads a new document's information while messages are pumped, and puts the result into `info`.
    void UploadDocInfoSync(OperationInfo& info);

    // Before the window's end: the about request that is still out gets at most that long.
    void EndAboutRequest(DWORD limitMs) { m_about.End(limitMs); }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Route;
    static const Route Routes[];

    LRESULT DoReconnectServiceSocketFunc(WPARAM, LPARAM);
    LRESULT OnConnLocalServiceFunc(WPARAM domain, LPARAM result);
    LRESULT OnDestroyTooltipWnd(WPARAM, LPARAM);
    LRESULT OnStartOwnerLookups(WPARAM, LPARAM);
    LRESULT OnDocOwnerFound(WPARAM doc, LPARAM);
    LRESULT OnGetvTLAboutURLDone(WPARAM, LPARAM lookedUp);
    LRESULT OnSetReviewPluginKey(WPARAM kind, LPARAM);
    LRESULT DoGetvTLAboutURLMsg(WPARAM, LPARAM);
    LRESULT OnDocUpdateNotification(WPARAM, LPARAM notice);
    LRESULT OnShowDocUpdateBar(WPARAM, LPARAM notice);
    LRESULT OnUserTokenNotice(WPARAM kind, LPARAM notice);
    LRESULT OnRecvOpenMessageBulb(WPARAM doc, LPARAM message);
    LRESULT OnServiceNotification(WPARAM count, LPARAM notice);

    void ForgetHandle();
    void FreeQueuedMessages();

    // The thread of each holds nothing of this object, and is waited for at its end.
    DomainLookup m_domainLookup;
    DocInfoUpload m_upload;
    AboutAddressRequest m_about;
};

// From any thread, at any time. The window is forgotten first thing when it goes, before it ends its background
// calls.
bool IsTrackerWindowOpen();

// From any thread, at any time. False when there is no tracker window, or the post failed.
bool PostTrackerMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
