#pragma once

#include "sandbox/kvtsdk/Counter.h"
#include "sdk/ServiceClient.h"

namespace sandbox
{
// The web service, in memory, at the counter's address or at one of its own.
class MemoryServer final : public VTLServer
{
public:
    explicit MemoryServer(Counter& counter, std::string address = {})
        : m_counter(counter), m_address(std::move(address))
    {
    }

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
    StoredDocument* Find(const char* docId) { return m_counter.Documents().Find(docId); }
    std::string Address() { return m_address.empty() ? m_counter.Address() : m_address; }

    Counter& m_counter;
    const std::string m_address;
};
} // namespace sandbox
