#include "service/DeviceIdentity.h"

#include "base/HostStrings.h"
#include "base/IdentityHelper.h"
#include "base/Text.h"
#include "service/MacAddresses.h"
#include "win/Wmi.h"

#include <array>

namespace
{
struct WindowsName
{
    DWORD major;
    DWORD minor;
    const wchar_t* workstation;
    const wchar_t* server;
};

// The service knows the systems by exactly these names.
constexpr WindowsName g_strWindowsNames[] = {
    {5, 0, L"Windows 2000", L"Windows 2000"},
    {5, 1, L"Windows XP", L"Windows XP"},
    {5, 2, L"Windows Server 2003", L"Windows Server 2003"},
    {6, 0, L"Windows Vista", L"Windows Server 2008"},
    {6, 1, L"Windows 7", L"Windows Server 2008 R2"},
    {6, 2, L"Windows 8", L"Windows Server 2012"},
    {6, 3, L"Windows 8.1", L""},
};
} // namespace

std::wstring GetPCName()
{
    std::array<wchar_t, MAX_PATH> name{};
    DWORD size = name.size();
    return GetComputerNameW(name.data(), &size) ? std::wstring(name.data(), size) + L" - PC" : L"PC";
}

std::wstring GetOSName()
{
    OSVERSIONINFOEXW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&version));
    return GetOSName(version, GetSystemMetrics(SM_SERVERR2) != 0);
}

std::wstring GetOSName(const OSVERSIONINFOEXW& version, bool isServerR2)
{
    const DWORD major = version.dwMajorVersion;
    const DWORD minor = version.dwMinorVersion;
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return {};
    if (major <= 4)
        return L"WindowNT";
    if (major == 10)
        return L"Windows 10";
    if (major == 5 && minor == 2 && isServerR2)
        return L"Windows Server 2003 R2";

    for (const WindowsName& name : g_strWindowsNames)
    {
        if (name.major == major && name.minor == minor)
            return version.wProductType == VER_NT_WORKSTATION ? name.workstation : name.server;
    }
    return {};
}

std::string GetBiosManufacturer()
{
    return WideToMultiByteString(QueryWmiText(L"Select * FROM Win32_BIOS", L"Manufacturer"));
}

std::string MakeDeviceInfoText()
{
    return "deviceName:" + WideToUtf8String(GetPCName()) + ";deviceModel:" + GetIdentityHelper().deviceModel +
           ";mac:" + GetPhysicalMacAddresses() + ";os:" + WideToUtf8String(GetOSName()) + ";";
}

void GetDeviceInfoText(ByteString* text)
{
    Answer(text, MakeDeviceInfoText());
}
