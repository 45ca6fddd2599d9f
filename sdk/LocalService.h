// LocalService.dll, the link to the local service process, and VeltraService.dll, which can launch that process.
// Domains, ids and JSON are UTF-8; tokens are in the ANSI code page.
#pragma once

#include <windows.h>

// The library reads this only during the call.
struct SubscribeUseridInfo
{
    const char* userToken;   // ANSI code page
    const char* appId;       // ANSI code page
    const wchar_t* hostPath; // the host's executable
    const char* hostVersion;
    const char* uiLanguage; // UTF-8
    const char* hostRegistryPath;
    const char* domain; // UTF-8
    int hostIsEditor;   // 1 for the full editor
};

// The texts of the records that the library posts are string objects of one pointer to a terminated text on the
// process heap, as is the record itself.
struct DocUpdateNoticeRecord
{
    wchar_t* reserved0;
    wchar_t* message;
    wchar_t* link;       // of the new version; may be empty
    wchar_t* noticeText; // what the service mails on request; may be empty
    wchar_t* reserved4;
    wchar_t* docId;     // the domain's form, as the documents' records hold it
    wchar_t* versionId; // the same
    wchar_t* newVersionId;
    int linkType; // 1: the link downloads the new version directly
};
static_assert(sizeof(DocUpdateNoticeRecord) == 36);

struct UserTokenNoticeRecord
{
    wchar_t* token; // no longer valid
    wchar_t* domain;
};

struct NotifyCountRecord
{
    wchar_t* domain;
};

// What KLS_GetLocalServiceStauts answers. Any other value: the service is not installed.
inline constexpr int LocalServiceRunning = 0;
inline constexpr int LocalServiceStopped = 1;

enum class ConnectMode
{
    Installed = 1,
    LaunchedByPlugin = 2,
};

// The kinds of record that KLS_ReleaseBuffer takes back.
enum class LocalServiceBuffer
{
    DocUpdateNotice = 3,
    UserTokenNotice = 5,
    NotifyCount = 6,
};

// Posted to the subscribed window, each with its record in lParam.
inline constexpr UINT WM_DOC_UPDATE_NOTICE = WM_USER + 36112;          // expects a reply
inline constexpr UINT WM_DOC_UPDATE_NOTICE_NO_REPLY = WM_USER + 36113; // the receiver deletes the record itself
inline constexpr UINT WM_USER_TOKEN_NOTICE = WM_USER + 36115;          // wParam: TokenNotice
inline constexpr UINT WM_NOTIFY_COUNT = WM_USER + 36117;               // wParam: the number of untreated notifications

enum class TokenNotice
{
    Invalid = 1,     // from the library, with a record
    ServerError = 2, // from a page, without one
};

// The exports of LocalService.dll, under these names. A result of 0 means done; KLS_SendStorageData fails with -2.
namespace LocalServiceApi
{
using KLS_StopLocalService = int();
using KLS_ConnectLocalService = int(ConnectMode mode);
using KLS_DisConnectLocalService = int();
using KLS_SendStorageData = int(const char* domain, const char* operationJson);
using KLS_GetLocalServiceStauts = int();
using KLS_StartLocalService = int();
using KLS_ReleaseBuffer = int(void* record, LocalServiceBuffer kind);
using KLS_SubscribeDocSearchNotice = int(HWND window, const char* token, const char* domain);
using KLS_SubscribeUserid = int(const SubscribeUseridInfo* user, const char* domain);
using KLS_UnSubscribeUserid = int(int hostIsEditor, const char* token, const char* domain);
using KLS_UpLoadVTL = int(const char* domain, const char* docInfoJson);
using KLS_ModifyDocVersion = int(const char* domain, const char* token, const char* versionJson);
using KLS_AddUpdateNotificationDoc = int(const char* domain, const char* token, const char* docId,
                                         const char* versionId);
using KLS_DelUpdateNotificationDoc = KLS_AddUpdateNotificationDoc;
using KLS_SendDocUpdateNoticeReply = int(DocUpdateNoticeRecord* notice);
using KLS_vTLActiveReply = int(const char* action);
} // namespace LocalServiceApi

// Filled by KLS_PlugInMain, the export of VeltraService.dll.
struct ServicePluginTable
{
    void* reserved1{};
    int (*startService)(int mode, int reserved){};
    int (*stopService)(){};
    void* reserved2[3]{};
};
static_assert(sizeof(ServicePluginTable) == 6 * 4);

namespace ServicePluginApi
{
using KLS_PlugInMain = int(ServicePluginTable* entries);
} // namespace ServicePluginApi
