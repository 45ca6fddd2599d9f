#include "sandbox/program/Profile.h"

#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/Registry.h"
#include "win/Module.h"

#include <random>

namespace sandbox
{
namespace
{
constexpr wchar_t SandboxKey[] = L"Software\\Veltra Sandbox";
constexpr wchar_t AddressValue[] = L"ServiceAddress";

std::string LoopbackAddress(DWORD number)
{
    std::string address = "127";
    for (int part = 0; part < 3; ++part, number /= 254)
        address += "." + std::to_string(1 + number % 254);
    return address;
}
} // namespace

void SetUpNewProfile(const EditorFacts& facts)
{
    const std::wstring userKey = facts.registryRoot.substr(facts.registryRoot.find(L'\\') + 1);
    const std::wstring preferences = userKey + L"\\Preferences\\General";
    if (OpenRegKey(HKEY_CURRENT_USER, preferences))
        return;

    RegSetKeyValueW(HKEY_CURRENT_USER, preferences.c_str(), L"bCollectData", REG_SZ, L"1", sizeof(L"1"));
    WriteWholeFile(GetExecutableFolder() + L"\\EnableLogging", "");
    WriteWholeFile(GetLogFolder() + L"log.lib", "");
}

std::unique_ptr<WebServer> StartProfilesWebServer()
{
    const DWORD number = ReadRegDWORD(HKEY_CURRENT_USER, SandboxKey, AddressValue).value_or(std::random_device()());
    WriteRegValue(HKEY_CURRENT_USER, SandboxKey, AddressValue, number);
    return WebServer::Start(LoopbackAddress(number), 80);
}
} // namespace sandbox
