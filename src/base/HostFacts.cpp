#include "base/HostFacts.h"

#include "base/HostStrings.h"
#include "base/Text.h"
#include "sdk/HostApp.h"
#include "sdk/HostLanguage.h"

std::string GetAppName(std::string_view fallback)
{
    CHostByteString name(fallback);
    HostAppGetName(name.Out());
    return name.Text();
}

std::wstring GetAppNameW()
{
    return HostBytesToWide(GetAppName());
}

bool IsLumora()
{
    return Utf8ToWideString(GetAppName()) == EditorName;
}

std::string GetProductName(std::string_view fallback)
{
    return AskBytes(HostAppGetEdition) == "Enterprise" ? "Kelvane Enterprise Reader" : GetAppName(fallback);
}

std::string GetHostAppVersion()
{
    return WideToHostBytes(AskText(HostAppGetVersion));
}

std::string GetHostRegistryPath()
{
    return WideToHostBytes(AskText(HostAppGetRegistryRoot));
}

std::wstring GetHostUserKey()
{
    constexpr std::wstring_view hive = L"HKEY_CURRENT_USER\\";
    std::wstring key = AskText(HostAppGetRegistryRoot);
    if (const size_t start = key.find(hive); start != std::wstring::npos)
        key.erase(0, start + hive.size());
    while (key.ends_with(L'\\'))
        key.pop_back();
    return key;
}

std::wstring GetUILanguage()
{
    const std::wstring language = AskText(HostLangGetUILanguage);
    return language.empty() ? L"en_us" : language;
}
