#pragma once

#include <optional>
#include <string>

// The keys of the service's page addresses.
namespace PageKey
{
inline constexpr char Settings[] = "kvt_site_setting";
inline constexpr char SignIn[] = "kvt_site_proceed";
inline constexpr char UserProfile[] = "kvt_user_profile";
inline constexpr char MessageCenter[] = "kvt_message_center";
inline constexpr char DocHomePage[] = "kvt_access_homepage";
inline constexpr char VersionHistory[] = "kvt_access_version_tree";
inline constexpr char RelatedPeople[] = "kvt_access_related_people";
inline constexpr char RegisterVersion[] = "kvt_register_version";
inline constexpr char OpenMessageSettings[] = "kvt_messages_open_message_setting";
inline constexpr char Notifications[] = "kvt_message_notification";
inline constexpr char NotificationSwitch[] = "kvt_message_notification_switch";
} // namespace PageKey

// Look-ups in the service client library. They keep no state, so any thread may call them.
class CVeltraServerManager
{
public:
    // The address is a template for FillPlaceholders. Nothing on failure; empty when the library succeeds with none.
    static std::optional<std::wstring> GetWebServiceURLByDomain(const std::wstring& domain, const std::string& key);
    static std::optional<std::wstring> GetWebServiceURLByHost(const std::wstring& hostUrl, const std::string& key);

    // Empty on failure.
    static std::wstring GetCurrentDomain();
    static std::wstring GetDomainByHost(const std::wstring& hostUrl);

    // The owner's user id; nothing when the server did not answer. It may block.
    static std::optional<std::string> GetDocOwnerID(const std::wstring& domain, const std::string& docIdAnsi);
};
