#include "sandbox/program/Profile.h"

#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/Registry.h"
#include "win/Module.h"

namespace sandbox
{
std::wstring UserKey(const EditorFacts& facts)
{
    return facts.registryRoot.substr(facts.registryRoot.find(L'\\') + 1);
}

void SetUpNewProfile(const EditorFacts& facts)
{
    const std::wstring preferences = UserKey(facts) + L"\\Preferences\\General";
    if (OpenRegKey(HKEY_CURRENT_USER, preferences))
        return;

    RegSetKeyValueW(HKEY_CURRENT_USER, preferences.c_str(), L"bCollectData", REG_SZ, L"1", sizeof(L"1"));
    WriteWholeFile(GetExecutableFolder() + L"\\EnableLogging", "");
    WriteWholeFile(GetLogFolder() + L"log.lib", "");
}
} // namespace sandbox
