/*
 * Keeps the plug-in's per-user flags in the registry and joins some of them with policy values.
 * Read gives an empty optional for a missing value, and each question settles by its comparison
 * what that means: "!= 0u" and value_or(1) take it as yes, "== 1u" as no.
 */
#include "base/TipReg.h"

#include "base/HostFacts.h"
#include "base/Policies.h"
#include "base/Registry.h"
#include "base/Text.h"

namespace
{
constexpr wchar_t PluginKey[] = L"\\Veltra";
constexpr wchar_t HostPreferencesKey[] = L"\\Preferences\\General";
} // namespace

CVeltraTipReg::CVeltraTipReg() : m_userSubKey(GetHostUserKey()) {}

std::optional<DWORD> CVeltraTipReg::Read(const wchar_t* flag) const
{
    return m_userSubKey.empty() ? std::nullopt : ReadRegDWORD(HKEY_CURRENT_USER, m_userSubKey + PluginKey, flag);
}

void CVeltraTipReg::Write(const wchar_t* flag, DWORD value) const
{
    if (!m_userSubKey.empty())
        WriteRegValue(HKEY_CURRENT_USER, m_userSubKey + PluginKey, flag, value);
}

bool CVeltraTipReg::GetCanShowFlag(const wchar_t* flag) const
{
    return Read(flag) != 0u;
}

void CVeltraTipReg::SetCanShowFlag(const wchar_t* flag, bool dontShowAgain) const
{
    // Stored inverted: a ticked "don't show again" writes 0, the one value that GetCanShowFlag
    // refuses.
    Write(flag, !dontShowAgain);
}

FirstRun CVeltraTipReg::GetFirstTimeRunApp() const
{
    const std::optional<DWORD> marker = Read(UserFlag::FirstTimeRunApp);
    if (!marker)
        return FirstRun::NotMarked;
    // The stored numbers are not those of the enum: a stored 1 gives FirstRun::FirstRun, which is
    // 2, and a stored 0 gives LaterRun.
    return marker == 1u ? FirstRun::FirstRun : FirstRun::LaterRun;
}

void CVeltraTipReg::SetFirstTimeRunApp(DWORD value) const
{
    Write(UserFlag::FirstTimeRunApp, value);
}

bool CVeltraTipReg::HasPopupSettingDlg() const
{
    return Read(UserFlag::HasPopupSettingDlg).has_value();
}

void CVeltraTipReg::SaveSettingChoice(bool autoConvert, bool join) const
{
    Write(UserFlag::Join, join);
    Write(UserFlag::AutoConvert, autoConvert);
    // Written last, so that the mark appears only after both choices were written;
    // HasPopupSettingDlg tests its presence, not its value.
    Write(UserFlag::HasPopupSettingDlg, 1);
}

bool CVeltraTipReg::GetAutoConvert() const
{
    return AutoConvertPolicyAllows() && Read(UserFlag::AutoConvert) == 1u;
}

bool CVeltraTipReg::GetCollectData()
{
    const std::wstring userSubKey = GetHostUserKey();
    if (!CollectDataPolicyAllows() || userSubKey.empty())
        return false;
    const auto preference = ReadRegString(HKEY_CURRENT_USER, userSubKey + HostPreferencesKey, L"bCollectData", 260);
    // The host's preference is text, so its leading number is compared; a missing one counts as no
    // consent.
    return preference && LeadingNumber(WideToUtf8String(*preference)) == 1;
}

bool CVeltraTipReg::AutoConvertPolicyAllows()
{
    return LookUpPolicyValue(Policy::ForbidAutoConvert) != 1u;
}

bool CVeltraTipReg::CollectDataPolicyAllows()
{
    // An absent policy allows, and a value other than 1 forbids.
    return LookUpPolicyValue(Policy::AllowCollectData).value_or(1) == 1;
}

bool ReadAllowRegisterNewVersion()
{
    return CVeltraTipReg().Read(UserFlag::AllowRegisterNewVersion).value_or(1) == 1;
}

bool ReadAllowStartReview()
{
    // Unlike the permission above, this one must have been given: a missing value refuses.
    return CVeltraTipReg().Read(UserFlag::AllowStartReview) == 1u;
}
