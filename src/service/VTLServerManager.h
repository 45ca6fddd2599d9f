#pragma once

#include "sdk/HostDocument.h"
#include "sdk/ServiceClient.h"

#include <optional>
#include <string>
#include <string_view>

namespace PermissionKind
{
inline constexpr char NewVersion[] = "0";
inline constexpr char Review[] = "1";
} // namespace PermissionKind

// Calls to the server of a domain. Each may block, and each logs how it ended. They keep no state, so any thread may
// call them, except those that take a document: its record belongs to the user-interface thread.
class CVTLServerManager
{
public:
    static VTLServer* GetvTLServer(const std::wstring& domain);

    // The same as the first step of an operation, whose end it logs when there is no server.
    static VTLServer* GetServerFor(const char* operation, const std::wstring& domain);

    // An empty token signs out.
    static bool SetUserToken(const std::wstring& domain, const std::wstring& token);

    // Tells the service what the user allows others to do with a new document.
    static void SetAppDocPermission(const std::wstring& domain, const std::wstring& docId);
    static bool GetAppeDocPermission(Document doc, std::string_view kind);

    // All three texts are UTF-8. Nothing when the server did not answer.
    static std::optional<std::string> GetOwnerEmail(const std::wstring& domain, const std::string& appId,
                                                    const std::string& docId);

    static bool UploadcDocVersionInfo(const std::wstring& domain, std::string_view docInfoJson);
    static bool DeleteDocVersion(const std::wstring& domain, const std::string& token,
                                 const std::string& versionIdAnsi);

    // The service's JSON; nothing on failure.
    static std::optional<std::string> LoadcAppID(const std::wstring& domain, const AppDeviceInfo& device);
    static std::optional<std::string> GetServiceCollectStrategy(const std::wstring& domain);
};

// In UTF-8; empty when none was obtained.
std::string GetDocOwnerEmail(Document doc);
