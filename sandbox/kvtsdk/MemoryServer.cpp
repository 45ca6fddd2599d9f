#include "sandbox/kvtsdk/MemoryServer.h"

#include "base/Json.h"
#include "sandbox/common/SandboxUser.h"

namespace sandbox
{
namespace
{
// The percent escape is there to catch an address that goes through printf.
constexpr std::pair<std::string_view, const char*> Pages[] = {
    {"kvt_site_setting", "/settings?w=680&h=549"},
    {"kvt_site_proceed", "/sign-in?w=560&h=355"},
    {"kvt_user_profile", "/profile?access-token=%s&from=%2Feditor"},
    {"kvt_message_center", "/messages?access-token=%s&from=%2Feditor"},
    {"kvt_access_homepage", "/document?docId=%s&access-token=%s&from=%2Feditor"},
    {"kvt_access_version_tree", "/versions?docId=%s&access-token=%s&from=%2Feditor"},
    {"kvt_access_related_people", "/people?docId=%s&access-token=%s&from=%2Feditor"},
    {"kvt_register_version", "/register?docId=%s&full=%s&access-token=%s&from=%2Feditor"},
    {"kvt_messages_open_message_setting", "/open-message?docId=%s&access-token=%s&from=%2Feditor"},
    {"kvt_message_notification", "/notifications?w=280&h=360&from=%2Feditor%s"},
    {"kvt_message_notification_switch", "/notification-switch?w=280&h=240&from=%2Feditor"},
};

constexpr char Strategy[] = R"({"ReadOnly":["Open","Close"],"vTLCreate":["Create","PopupCollectTip"]})";
} // namespace

int MemoryServer::GetApiURL(const char* key, wchar_t** url)
{
    return m_counter.ServeText("GetApiURL", With(key), url, [&]() -> Reply {
        for (const auto& [pageKey, path] : Pages)
        {
            if (pageKey == key)
                return Address() + path;
        }
        return std::nullopt;
    });
}

int MemoryServer::GetDomain(wchar_t** domain)
{
    return m_counter.ServeText("GetDomain", With(), domain, [&] { return Address(); });
}

int MemoryServer::SetUserToken(const wchar_t* token)
{
    bool refused = false;
    const int code = m_counter.Serve("SetUserToken", With(token), [&] {
        refused = !m_counter.TakeToken(Noted(token));
        return !refused;
    });
    return refused ? ServiceControl::TokenRefusedCode : code;
}

int MemoryServer::GetDocOwnerID(const char* docId, char** ownerId)
{
    return m_counter.ServeText("GetDocOwnerID", With(docId), ownerId, [&]() -> Reply {
        const StoredDocument* const document = Find(docId);
        return document ? Reply(document->ownerId) : std::nullopt;
    });
}

int MemoryServer::GetOwnerEmail(const char* appId, const char* docId, char** email, wchar_t** name, char** otherEmail)
{
    // A document whose owner has no address known to the service comes with empty texts. An arranged answer comes
    // with the user's.
    std::optional<std::string> known = User::Email;
    const int code = m_counter.ServeText("GetOwnerEmail", With(appId, docId), email, [&]() -> Reply {
        const StoredDocument* const document = Find(docId);
        if (!document)
            return std::nullopt;
        known = document->ownerEmail;
        return known ? known : Reply("");
    });
    if (code == 0 && known)
    {
        m_counter.Put(User::Name, name);
        m_counter.Put("other." + *known, otherEmail);
    }
    return code;
}

int MemoryServer::SetAppDocPermission(const char* token, const char* docId, const char* newVersion, const char* review)
{
    return m_counter.ServeWithToken(token, "SetAppDocPermission", With(token, docId, newVersion, review), [&] {
        StoredDocument* const document = Find(docId);
        if (document)
        {
            document->allowsNewVersion = newVersion;
            document->allowsReview = review;
        }
        return document != nullptr;
    });
}

int MemoryServer::GetAppeDocPermission(const char* token, const char* docId, char** json)
{
    return m_counter.ServeTextWithToken(token, "GetAppeDocPermission", With(token, docId), json, [&]() -> Reply {
        const StoredDocument* const document = Find(docId);
        if (!document)
            return std::nullopt;
        Json::Value permissions;
        permissions["newVersion"] = document->allowsNewVersion;
        permissions["review"] = document->allowsReview;
        return WriteCompactJson(permissions);
    });
}

int MemoryServer::LoadcAppID(AppDeviceInfo device, char** json)
{
    const auto call =
        With(device.reserved[0], device.reserved[1], device.deviceName, device.deviceModel, device.macAddresses,
             device.osName, device.productName, device.makerName, device.appVersion, device.language);
    return m_counter.ServeText("LoadcAppID", call, json, [&] {
        Json::Value answer;
        answer["appId"] = "sandbox-app";
        answer["appCheck"] = m_counter.Sign("sandbox-app");
        answer["deviceId"] = "sandbox-device";
        answer["deviceCheck"] = m_counter.Sign("sandbox-device");
        return WriteCompactJson(answer);
    });
}

int MemoryServer::UploadcDocVersionInfo(const DocVersionInfo& version)
{
    const auto call = With(version.cAppID, version.cDocID, version.docName, version.createTime, version.modifiedTime,
                           version.parentID, version.cUserID, version.originalAuthor, version.originalFilename,
                           version.reserved, version.cVersionID, version.docPath, version.docURI,
                           version.versionParentID, version.docSize, version.docPageCount);
    return m_counter.Serve("UploadcDocVersionInfo", call, [&] {
        if (!version.cDocID || !version.cVersionID)
            return false;
        m_counter.Documents().AddUpload(Noted(version.cDocID), Noted(version.cVersionID),
                                        WideToUtf8String(TextOrEmpty(version.cUserID)));
        return true;
    });
}

int MemoryServer::DeleteDocVersion(const char* token, const char* versionId)
{
    return m_counter.ServeWithToken(token, "DeleteDocVersion", With(token, versionId),
                                    [&] { return m_counter.Documents().Delete(versionId); });
}

// Readers who are signed out get the message too, with an empty token; any other token is checked.
int MemoryServer::GetOpenMessage(const char* token, const char* docId, char** json)
{
    const auto message = [&] {
        return Find(docId) ? Reply(R"({"message":"This document is tracked by Veltra."})") : std::nullopt;
    };
    if (!token || !*token)
        return m_counter.ServeText("GetOpenMessage", With(token, docId), json, message);
    return m_counter.ServeTextWithToken(token, "GetOpenMessage", With(token, docId), json, message);
}

int MemoryServer::UpdateNotificationSendEmail(const char* token, const char* versionId, const char* notice)
{
    return m_counter.ServeWithToken(token, "UpdateNotificationSendEmail", With(token, versionId, notice),
                                    [] { return true; });
}

int MemoryServer::GetServiceCollectStrategy(char** json)
{
    return m_counter.ServeText("GetServiceCollectStrategy", With(), json, [] { return Strategy; });
}

int MemoryServer::CopyDRMInfo(const char* appId, const char* sourceDocId, const char* cloneDocId)
{
    return m_counter.Serve("CopyDRMInfo", With(appId, sourceDocId, cloneDocId),
                           [&] { return Find(sourceDocId) != nullptr; });
}
} // namespace sandbox
