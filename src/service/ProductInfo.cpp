#include "service/ProductInfo.h"

#include "Deployment.h"
#include "base/HostFacts.h"
#include "base/HostStrings.h"
#include "base/Json.h"
#include "base/QueryValues.h"
#include "base/Registry.h"
#include "base/Text.h"
#include "sdk/HostApp.h"

namespace
{
// The host's version up to its full stop of that number; nothing when it has fewer.
std::optional<std::wstring> VersionBeforeStop(int number)
{
    const std::wstring version = AskText(HostAppGetVersion);
    for (size_t i = 0; i < version.size(); ++i)
    {
        if (version[i] == L'.' && --number == 0)
            return version.substr(0, i);
    }
    return std::nullopt;
}

std::wstring MajorAndMinorVersion()
{
    return VersionBeforeStop(2).value_or(AskText(HostAppGetVersion));
}

std::wstring_view RedirectHost(const std::wstring& appName)
{
    const std::wstring product(EqualsIgnoringCase(appName, EditorName) ? EditorName : ReaderName);
    const std::wstring package = GetRegStringValue(L"SOFTWARE\\Kelvane Software\\" + product, L"packagelang");
    return EqualsIgnoringCase(package, L"zh-CN") ? Deployment::RedirectHostChinese : Deployment::RedirectHost;
}

std::wstring Campaign(const std::wstring& appName)
{
    const std::optional<std::wstring> version = VersionBeforeStop(3);
    if (!version)
        return {};
    const bool isEditor = appName.find(L"LumoraPDF") != appName.npos;
    return L"&utm_source=client-app&utm_medium=button&utm_campaign=" +
           (isEditor ? L"lumora" + *version : L"reader" + *version);
}
} // namespace

std::string GetProductInfoJson()
{
    Json::Value info;
    info["product"] = GetProductName();
    info["language"] = JsonString(GetUILanguage());
    info["version"] = JsonString(MajorAndMinorVersion());
    info["edition"] = AskBytes(HostAppGetEdition);
    return WriteCompactJson(info);
}

std::wstring GetRedirectUrl(const std::wstring& title)
{
    const std::wstring appName = GetAppNameW();
    const std::wstring edition = Utf8ToWideString(AskBytes(HostAppGetEdition));
    const std::wstring base = L"https://" + std::wstring(RedirectHost(appName)) + L"/go.php?do=redirect";
    return FillAddressTemplate(base + L"&title=%s&product=%s&language=%s&version=%s&edition=%s",
                               {title, appName, GetUILanguage(), MajorAndMinorVersion(), edition}) +
           Campaign(appName);
}
