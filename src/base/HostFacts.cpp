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

std::wstring GetUILanguage()
{
    const std::wstring language = AskText(HostLangGetUILanguage);
    return language.empty() ? L"en_us" : language;
}
