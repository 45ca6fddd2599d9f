#pragma once

#include "sdk/HostApp.h"

#include <memory>
#include <mutex>
#include <string>

class CDownloadPDFManage;
class CPreferenceVeltraDlg;
class CUIPainter;

// The program-wide controller: it brings every subsystem up, takes them down again, and keeps the records through
// which the host calls. Unless a member says otherwise, it belongs to the host's user-interface thread.
class CGlobalHandler
{
public:
    static CGlobalHandler& GetInstance();
    ~CGlobalHandler();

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

    // The service's settings, sign-in and about pages, each in a modal page dialog over the main frame. An empty domain
    // stands for the record end point. The sign-in page gives the account plug-in's answer when the user asked to sign
    // in there, else 0.
    void ShowVeltraSettingDialog(const std::wstring& domain);
    int ShowVeltraLogDialog(const std::wstring& domain, const std::string& loginType);
    void ShowvTLAboutDialog(const std::wstring& url);

    // A tracked document's home page, version tree or related people ("kvt_access_homepage",
    // "kvt_access_version_tree", "kvt_access_related_people"), with a login ticket of the signed-in user.
    static void OpenvTLDocHomePage(Document doc, const char* key);

    // Where the service's pages open: 0 in a host tab, else in the system's browser. Asks the user unless they chose
    // to be asked no more.
    static int SelectTabOrBrowser();

    // The host's script plug-ins that the service's features run as: the kind that a page names, or -1.
    static int GetJsPluginType(const std::wstring& json);
    static void EnsureJsPluginEnabled(int kind);
    // Makes the embedded browsers of the host and of the notice program render in a current standards mode.
    static void InitRegBrowserValue();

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

    // The occasion of the last sign-in page, which that page asks for; empty before the first.
    std::string m_strLoginType;

    // The ribbon painter, while the host shows a ribbon.
    std::shared_ptr<CUIPainter> m_pUIPainter;

    // The download list's manager, from the end of Init until UnInit.
    std::unique_ptr<CDownloadPDFManage> m_pDownloadListMgr;

    // The page in the host's preferences dialog, from the first time that the host makes it until it destroys it.
    std::unique_ptr<CPreferenceVeltraDlg> m_pPreferencePage;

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

// What a user who meets the service for the first time is offered on an occasion.
namespace FirstUseEvent
{
inline constexpr char FirstTrackedDocOpened[] = "FirstTimeUsevTL";
inline constexpr char DocRegistered[] = "HasvTLSetting";
inline constexpr char ConvertClicked[] = "ClickConvertTovTL";
} // namespace FirstUseEvent
enum class FirstUseResult
{
    NothingShown = 0,
    PageShown = 1,
    StopConversion = 2, // the user did not sign in on the page that the convert command offered
};
FirstUseResult OnFirstUseEvent(const std::wstring& domain, const char* event);

// The information page that the service left for a domain. A page of kind 1 can be switched off for good.
void ShowInitPrompt(int type, int sizeX, int sizeY, const std::wstring& url);
void SetInitPromptSuppressed(int value);

// Whether the other plug-ins' tables were imported. Without the account plug-in the user is told.
BOOL IsBrowserPluginReady(BOOL showMessage);
BOOL IsLoginPluginReady();

// The answer of the first registered handler that takes another plug-in's request, else -1.
int DispatchPluginRequest(void* request);
