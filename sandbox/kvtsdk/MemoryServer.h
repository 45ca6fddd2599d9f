#pragma once

#include "sandbox/kvtsdk/Counter.h"
#include "sdk/ServiceClient.h"

namespace sandbox
{
// The web service, in memory.
class MemoryServer final : public VTLServer
{
public:
    explicit MemoryServer(Counter& counter);

    int GetApiURL(const char* key, wchar_t** url) override;
    int GetDomain(wchar_t** domain) override;
    int SetUserToken(const wchar_t* token) override;
    int GetDocOwnerID(const char* docId, char** ownerId) override;
    int GetOwnerEmail(const char* appId, const char* docId, char** email, wchar_t** name, char** otherEmail) override;
    int SetAppDocPermission(const char* token, const char* docId, const char* newVersion, const char* review) override;
    int GetAppeDocPermission(const char* token, const char* docId, char** json) override;
    int LoadcAppID(AppDeviceInfo device, char** json) override;
    int UploadcDocVersionInfo(const DocVersionInfo& version) override;
    int DeleteDocVersion(const char* token, const char* versionId) override;
    int GetOpenMessage(const char* token, const char* docId, char** json) override;
    int UpdateNotificationSendEmail(const char* token, const char* versionId, const char* notice) override;
    int GetServiceCollectStrategy(char** json) override;
    int CopyDRMInfo(const char* appId, const char* sourceDocId, const char* cloneDocId) override;

private:
    struct StoredDocument
    {
        std::string ownerId;
        std::string allowsNewVersion = "1";
        std::string allowsReview = "0";
    };

    // The first version makes the document, and whoever uploads it is its owner.
    void KeepVersion(const std::string& docId, const std::string& versionId, const std::string& userId);

    // Null for a document of which no version was uploaded.
    StoredDocument* Find(const char* docId);

    Counter& m_counter;
    std::map<std::string, StoredDocument> m_documents;
    std::map<std::string, std::string> m_versions; // the document of each version
};
} // namespace sandbox
