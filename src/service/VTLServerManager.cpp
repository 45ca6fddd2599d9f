#include "service/VTLServerManager.h"

#include "base/Json.h"
#include "base/TipReg.h"
#include "base/TraceLog.h"
#include "core/VeltraApp.h"
#include "localservice/DataStorage.h"
#include "localservice/KVTSDKImport.h"
#include "service/DocVersionRecord.h"
#include "service/ServiceLibrary.h"
#include "tracking/DomainAccess.h"

namespace
{
constexpr int CollectStrategyAttempts = 3;

// Runs `call` on the domain's server and logs the code that it gives. True for 0.
template <typename Call>
bool CallServer(const char* operation, const std::wstring& domain, Call call)
{
    VTLServer* const server = CVTLServerManager::GetServerFor(operation, domain);
    if (!server)
        return false;

    const int code = call(*server);
    TraceLogA("%s End: ErrorCode=[%d]", operation, code);
    return code == 0;
}

// The same for a call whose last argument receives a text.
template <typename Call>
std::optional<std::string> AskServer(const char* operation, const std::wstring& domain, Call call)
{
    std::string text;
    const bool answered = CallServer(operation, domain, [&](VTLServer& server) {
        const auto answer = AskLibrary<char>([&](char** out) { return call(server, out); });
        text = answer.Text();
        return answer.code;
    });
    return answered ? std::optional(text) : std::nullopt;
}

// A new version is allowed unless the service forbids it; a review is forbidden unless the service allows it.
bool Grants(const Json::Value& permissions, std::string_view kind)
{
    if (kind == PermissionKind::NewVersion)
        return permissions.isObject() && FindText(permissions, "newVersion") != L"0";
    return kind == PermissionKind::Review && FindText(permissions, "review") == L"1";
}
} // namespace

VTLServer* CVTLServerManager::GetvTLServer(const std::wstring& domain)
{
    VTLPlatform* const platform = GetPlatform("CVTLServerManager::GetvTLServer");
    if (!platform)
        return nullptr;

    TraceLogA("CVTLServerManager::GetvTLServer Domain=[%s]", domain);
    VTLServer* const server = platform->FindVTLServerByDomain(domain.c_str());
    if (!server)
        TraceLogA("CVTLServerManager::GetvTLServer End: FindVTLServerByDomain nullptr");
    return server;
}

VTLServer* CVTLServerManager::GetServerFor(const char* operation, const std::wstring& domain)
{
    VTLServer* const server = GetvTLServer(domain);
    if (!server)
        TraceLogA("%s End: GetvTLServer nullptr", operation);
    return server;
}

bool CVTLServerManager::SetUserToken(const std::wstring& domain, const std::wstring& token)
{
    VTLServer* const server = GetServerFor("CVTLServerManager::SetUserToken", domain);
    return server && server->SetUserToken(token.c_str()) == 0;
}

void CVTLServerManager::SetAppDocPermission(const std::wstring& domain, const std::wstring& docId)
{
    CallServer("CVTLServerManager::SetAppDocPermission", domain, [&](VTLServer& server) {
        return server.SetAppDocPermission(GetDomainUserToken(domain).c_str(), WideToUtf8String(docId).c_str(),
                                          ReadAllowRegisterNewVersion() ? "1" : "0",
                                          ReadAllowStartReview() ? "1" : "0");
    });
}

bool CVTLServerManager::GetAppeDocPermission(Document doc, std::string_view kind)
{
    constexpr char operation[] = "CVTLServerManager::GetAppeDocPermission";
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    VTLServer* const server = GetServerFor(operation, record.ServiceDomain());
    if (!server)
        return false;

    const std::string token = GetDomainUserToken(record.ServiceDomain());
    const std::string docId = WideToUtf8String(record.docIdUrl);
    const auto answer =
        AskLibrary<char>([&](char** out) { return server->GetAppeDocPermission(token.c_str(), docId.c_str(), out); });
    TraceLogA("%s End: DocPermission=[%s], ErrorCode=[%d]", operation, answer.Text(), answer.code);
    return Grants(ParseJson(answer.Text()), kind);
}

std::optional<std::string> CVTLServerManager::GetOwnerEmail(const std::wstring& domain, const std::string& appId,
                                                            const std::string& docId)
{
    constexpr char operation[] = "CVTLServerManager::GetOwnerEmail";
    VTLServer* const server = GetServerFor(operation, domain);
    if (!server)
        return std::nullopt;

    char* first = nullptr;
    wchar_t* name = nullptr;
    char* second = nullptr;
    const int code = server->GetOwnerEmail(appId.c_str(), docId.c_str(), &first, &name, &second);
    std::optional<std::string> email;
    if (code == 0)
    {
        ReleaseKVTWideString(name);
        const std::string fallback = TakeLibraryText(second).value_or("");
        email = TakeLibraryText(first).value_or(fallback);
    }
    TraceLogA("%s End: OwnerUserEmail=[%s], ErrorCode=[%d]", operation, email.value_or(""), code);
    return email;
}

bool CVTLServerManager::UploadcDocVersionInfo(const std::wstring& domain, std::string_view docInfoJson)
{
    const Json::Value docInfo = ParseJson(docInfoJson);
    if (!docInfo.isObject())
        return false;

    const DocVersionRecord version(docInfo);
    return CallServer("CVTLServerManager::UploadcDocVersionInfo", domain,
                      [&](VTLServer& server) { return server.UploadcDocVersionInfo(version.Get()); });
}

bool CVTLServerManager::DeleteDocVersion(const std::wstring& domain, const std::string& token,
                                         const std::string& versionIdAnsi)
{
    return CallServer("CVTLServerManager::DeleteDocVersion", domain,
                      [&](VTLServer& server) { return server.DeleteDocVersion(token.c_str(), versionIdAnsi.c_str()); });
}

std::optional<std::string> CVTLServerManager::LoadcAppID(const std::wstring& domain, const AppDeviceInfo& device)
{
    return AskServer("CVTLServerManager::LoadcAppID", domain,
                     [&](VTLServer& server, char** out) { return server.LoadcAppID(device, out); });
}

std::optional<std::string> CVTLServerManager::GetServiceCollectStrategy(const std::wstring& domain)
{
    for (int attempt = 1;; ++attempt)
    {
        auto strategy = AskServer("CVTLServerManager::GetServiceCollectStrategy", domain,
                                  [](VTLServer& server, char** out) { return server.GetServiceCollectStrategy(out); });
        if (strategy || attempt == CollectStrategyAttempts || IsQuitting())
            return strategy;
    }
}

std::string GetDocOwnerEmail(Document doc)
{
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    const std::string appId = WideToUtf8String(GetDomainAppId(record.ServiceDomain()));
    return CVTLServerManager::GetOwnerEmail(record.ServiceDomain(), appId, WideToUtf8String(record.docIdUrl))
        .value_or("");
}
