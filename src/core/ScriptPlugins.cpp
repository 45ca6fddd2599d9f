// The host's script plug-ins that some of the service's features run as, and the mode of the embedded browsers that
// show the service's pages.
#include "base/Files.h"
#include "base/HostFacts.h"
#include "base/HostResources.h"
#include "base/Json.h"
#include "base/MessageBoxes.h"
#include "base/Registry.h"
#include "base/Text.h"
#include "core/GlobalHandler.h"
#include "res/StringIds.h"
#include "win/Module.h"

#include <algorithm>
#include <iterator>

namespace
{
struct ScriptPlugin
{
    const wchar_t* type; // as the first-use page names the feature
    const char* name;    // as the host knows the plug-in
    const wchar_t* subKey;
};

// In the order of their kinds.
constexpr ScriptPlugin ScriptPlugins[] = {
    {L"VeltraReview", "veltra_review", L"\\plugins\\JSPlugins\\veltra_review"},
    {L"DRM", "cDRM2.0", L"\\plugins\\JSPlugins\\cDRM2.0"},
    {L"DiscussionBoard", "inline-comment", L"\\plugins\\JSPlugins\\inline-comment"},
    {L"share", "share", L"\\plugins\\JSPlugins\\share"},
};

constexpr int NoScriptPlugin = -1;

// Tells the plug-in that it was started from the first-use page. A value that is there already stays.
constexpr wchar_t StartedFromWizard[] = L"fromstartwizard";

constexpr wchar_t BrowserEmulationKey[] =
    L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
constexpr wchar_t NoticeProgram[] = L"DovuzovOrazUvazav.exe";
// Standards mode of version 10 whatever the page declares.
constexpr DWORD StandardsMode10 = 10001;

void MarkStartedFromWizard(const std::wstring& key)
{
    if (!HasRegValue(HKEY_CURRENT_USER, key, StartedFromWizard))
        WriteRegText(HKEY_CURRENT_USER, key, StartedFromWizard, L"1");
}

// As a signed number; 0 when it cannot be read.
int ReadEmulationMode(const wchar_t* program)
{
    return static_cast<int>(QueryRegDWORD(HKEY_CURRENT_USER, BrowserEmulationKey, program).value_or(0));
}
} // namespace

int CGlobalHandler::GetJsPluginType(const std::wstring& json)
{
    const Json::Value root = ParseJson(WideToUtf8String(json));
    if (!root.isObject())
        return NoScriptPlugin;
    const std::wstring type = asWString(FindMember(root, "type"));
    const auto* const plugin = std::ranges::find(ScriptPlugins, type, &ScriptPlugin::type);
    return plugin == std::end(ScriptPlugins) ? NoScriptPlugin : static_cast<int>(plugin - std::begin(ScriptPlugins));
}

void CGlobalHandler::EnsureJsPluginEnabled(int kind)
{
    HostExtRefreshScriptPlugins();
    if (kind < 0 || kind >= static_cast<int>(std::size(ScriptPlugins)))
        return;
    const ScriptPlugin& plugin = ScriptPlugins[kind];

    if (HostExtIsScriptPluginLoaded(plugin.name))
    {
        const std::wstring text =
            FillPlaceholders(LoadHostCString(IDS_SCRIPT_PLUGIN_DISABLED), {MultiByteToWideString(plugin.name)});
        HostMessageBox(text, L"", MB_OK, GetParentWindow());
        return;
    }
    if (HostExtIsScriptPluginPresent(plugin.name))
        return;

    // Without the host's key there is nowhere to put the marker, but the plug-in may still be loaded.
    if (const std::wstring hostKey = GetHostUserKey(); !hostKey.empty())
        MarkStartedFromWizard(hostKey + plugin.subKey);
    HostExtEnableScriptPlugin(plugin.name, 1);
}

void CGlobalHandler::InitRegBrowserValue()
{
    // A later version's mode is kept for the host, while the notice program always gets this one.
    const std::wstring host = GetFileNameFromPath(GetModulePath(nullptr));
    if (ReadEmulationMode(host.c_str()) < static_cast<int>(StandardsMode10))
        WriteRegValue(HKEY_CURRENT_USER, BrowserEmulationKey, host.c_str(), StandardsMode10);
    if (ReadEmulationMode(NoticeProgram) != static_cast<int>(StandardsMode10))
        WriteRegValue(HKEY_CURRENT_USER, BrowserEmulationKey, NoticeProgram, StandardsMode10);
}
