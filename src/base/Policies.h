// Settings that an administrator fixes for every user. Nothing is cached: a new policy holds from the next look-up on.
#pragma once

#include <windows.h>

#include <optional>

// Each policy is named here for what the number 1 means.
namespace Policy
{
inline constexpr wchar_t ForbidAutoConvert[] = L"AutoConvertVeltra";
inline constexpr wchar_t ForbidOfficeAutoConvert[] = L"OfficeAutoConvertVeltra";
inline constexpr wchar_t AllowCollectData[] = L"CollectData";
} // namespace Policy

// The value from the host's profile store, else from HKEY_LOCAL_MACHINE, else from HKEY_CURRENT_USER.
std::optional<DWORD> LookUpPolicyValue(const wchar_t* name);
