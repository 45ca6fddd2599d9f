#include "base/Policies.h"

#include "base/HostFacts.h"
#include "base/ProfileStore.h"
#include "base/Registry.h"

namespace
{
constexpr wchar_t PoliciesKey[] = L"Software\\Policies\\";

// The first key of this product, or of one of its earlier versions, that exists in either hive.
std::wstring FindProductPolicyKey()
{
    std::wstring product = IsLumora() ? L"Kelvane\\LumoraPDF" : L"Kelvane\\Reader";
    for (const wchar_t* version : {L"", L" 9.0", L" 8.0"})
    {
        const std::wstring path = PoliciesKey + product + version;
        if (OpenRegKey(HKEY_LOCAL_MACHINE, path) || OpenRegKey(HKEY_CURRENT_USER, path))
            return product + version;
    }
    return product;
}

std::wstring GetPolicyPreferencesPath()
{
    return PoliciesKey + FindProductPolicyKey() + L"\\VTL\\Preferences";
}
} // namespace

std::optional<DWORD> LookUpPolicyValue(const wchar_t* name)
{
    if (const std::optional<int> stored = LoadProfStore(name))
        return *stored;

    const std::wstring path = GetPolicyPreferencesPath();
    const std::optional<DWORD> machineValue = QueryRegDWORD(HKEY_LOCAL_MACHINE, path, name);
    return machineValue ? machineValue : QueryRegDWORD(HKEY_CURRENT_USER, path, name);
}
