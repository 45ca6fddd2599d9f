// KVTSDK.dll, the service client library, which makes the calls to the web service.
//
// An operation gives 0 for success. The caller gives every text that it receives back to KVT_ReleaseLPSTR or
// KVT_ReleaseLPWSTR. Narrow texts are UTF-8, except those whose name ends in Ansi.
#pragma once

#include <cstddef>

struct ClientInfo
{
    const char* language;
    const char* clientVersion;
    const char* appName;
    const char* appVersion;
};
static_assert(sizeof(ClientInfo) == 16);

struct AppDeviceInfo
{
    const wchar_t* reserved[2]; // empty texts
    const wchar_t* deviceName;
    const wchar_t* deviceModel;
    const wchar_t* macAddresses;
    const wchar_t* osName;
    const wchar_t* productName;
    const wchar_t* makerName;
    const wchar_t* appVersion;
    const wchar_t* language;
};
static_assert(sizeof(AppDeviceInfo) == 40);

// A text that is not known is null.
struct DocVersionInfo
{
    const wchar_t* cAppID;
    const wchar_t* cDocID;
    const wchar_t* docName;
    const wchar_t* createTime;
    const wchar_t* modifiedTime;
    const wchar_t* parentID;
    const wchar_t* cUserID;
    const wchar_t* originalAuthor;
    const wchar_t* originalFilename;
    const wchar_t* reserved;
    const wchar_t* cVersionID;
    const wchar_t* docPath;
    const wchar_t* docURI;
    const wchar_t* versionParentID;
    int docSize;
    int docPageCount;
};
static_assert(sizeof(DocVersionInfo) == 64);
static_assert(offsetof(DocVersionInfo, cVersionID) == 40);

// The library fixes the slot of GetDomain, 1. The other slots are ours.
class VTLServer
{
public:
    virtual int GetApiURL(const char* keyAnsi, wchar_t** url) = 0;
    virtual int GetDomain(wchar_t** domain) = 0;
    virtual int SetUserToken(const wchar_t* token) = 0;
    virtual int GetDocOwnerID(const char* docIdAnsi, char** ownerId) = 0;
    virtual int GetOwnerEmail(const char* appId, const char* docId, char** email, wchar_t** name,
                              char** otherEmail) = 0;
    virtual int SetAppDocPermission(const char* tokenAnsi, const char* docId, const char* newVersion,
                                    const char* review) = 0;
    virtual int GetAppeDocPermission(const char* tokenAnsi, const char* docId, char** json) = 0;
    virtual int LoadcAppID(AppDeviceInfo device, char** json) = 0;
    virtual int UploadcDocVersionInfo(const DocVersionInfo& version) = 0;
    virtual int DeleteDocVersion(const char* tokenAnsi, const char* versionIdAnsi) = 0;
    virtual int GetOpenMessage(const char* tokenAnsi, const char* docIdAnsi, char** json) = 0;
    virtual int UpdateNotificationSendEmail(const char* tokenAnsi, const char* versionId, const char* notice) = 0;
    virtual int GetServiceCollectStrategy(char** json) = 0;
    virtual int CopyDRMInfo(const char* appIdAnsi, const char* sourceDocIdAnsi, const char* cloneDocIdAnsi) = 0;

protected:
    ~VTLServer() = default;
};

// The library fixes the slots 0, 3, 4 and 11. The other slots are ours.
class VTLPlatform
{
public:
    virtual int InitServer(const wchar_t* hostUrl, const ClientInfo& client, wchar_t** domain) = 0;
    virtual int GetCurrentDomain(wchar_t** domain) = 0;
    virtual int GetRecordHostFromConfig(wchar_t** host) = 0;
    virtual VTLServer* FindVTLServerByDomain(const wchar_t* domain) = 0;
    virtual VTLServer* FindVTLServerByHost(const wchar_t* hostUrl) = 0;
    virtual int GetRecordHostFromGPO(wchar_t** host, const wchar_t* product, const wchar_t* version,
                                     const wchar_t* reserved) = 0;
    virtual void Reserved6() {}
    virtual void Reserved7() {}
    virtual void Reserved8() {}
    virtual void Reserved9() {}
    virtual void Reserved10() {}
    virtual void Shutdown() = 0;

protected:
    ~VTLPlatform() = default;
};

// The exports, under these names.
namespace ServiceClientApi
{
using KVT_GetVTLPlatform = VTLPlatform*();
using KVT_ReleaseLPSTR = int(char* text);
using KVT_ReleaseLPWSTR = int(wchar_t* text);
} // namespace ServiceClientApi
