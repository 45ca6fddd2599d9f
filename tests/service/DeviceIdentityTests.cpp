#include "base/HostStrings.h"
#include "base/IdentityHelper.h"
#include "base/Registry.h"
#include "service/DeviceIdentity.h"
#include "service/MacAddresses.h"
#include "tests/support/PluginTest.h"

#include <regex>

using Device = PluginTest;

TEST(WindowsName, DependsOnVersionAndProductType)
{
    const struct
    {
        DWORD major, minor;
        BYTE product;
        bool isServerR2;
        std::wstring name;
    } cases[] = {
        {4, 0, VER_NT_SERVER, false, L"WindowNT"},
        {5, 2, VER_NT_SERVER, false, L"Windows Server 2003"},
        {5, 2, VER_NT_SERVER, true, L"Windows Server 2003 R2"},
        {6, 1, VER_NT_WORKSTATION, true, L"Windows 7"},
        {6, 1, VER_NT_DOMAIN_CONTROLLER, false, L"Windows Server 2008 R2"},
        {6, 3, VER_NT_WORKSTATION, false, L"Windows 8.1"},
        {6, 3, VER_NT_SERVER, false, L""},
        {6, 4, VER_NT_WORKSTATION, false, L""},
        {10, 5, VER_NT_SERVER, false, L"Windows 10"},
        {11, 0, VER_NT_WORKSTATION, false, L""},
    };
    for (const auto& expected : cases)
    {
        OSVERSIONINFOEXW version{};
        version.dwMajorVersion = expected.major;
        version.dwMinorVersion = expected.minor;
        version.wProductType = expected.product;
        EXPECT_EQ(GetOSName(version, expected.isServerR2), L"") << "not Windows NT";
        version.dwPlatformId = VER_PLATFORM_WIN32_NT;
        EXPECT_EQ(GetOSName(version, expected.isServerR2), expected.name);
    }
}

TEST(MacAddresses, OnlyAdaptersOnThePciBusOrWithAPhysicalDriverCount)
{
    const std::wstring control = L"System\\CurrentControlSet\\Control\\";
    const std::wstring network = L"\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
    const auto setBus = [&](const wchar_t* adapter, const wchar_t* id) {
        SetRegText(HKEY_LOCAL_MACHINE, control + L"Network" + network + adapter + L"\\Connection", L"PnpInstanceID",
                   id);
    };
    const auto setDriver = [&](const wchar_t* number, const wchar_t* adapter, DWORD characteristics) {
        SetRegText(HKEY_LOCAL_MACHINE, control + L"Class" + network + number, L"NetCfgInstanceId", adapter);
        WriteRegValue(HKEY_LOCAL_MACHINE, control + L"Class" + network + number, L"Characteristics", characteristics);
    };
    setBus(L"card", L"PCI\\VEN_8086");
    setBus(L"stick", L"USB\\VID_0BDA");
    setBus(L"tunnel", L"pci\\lower case");
    setDriver(L"0100", L"tunnel", 0x81);
    setDriver(L"0101", L"stick", 0x01);
    setDriver(L"0102", L"stick", 0x84);

    EXPECT_EQ(GetPhysicalMacAddresses({{"tunnel", {1, 1, 1, 1, 1, 1}},
                                       {"stick", {0x00, 0x1A, 0x2B, 0xFF, 0x04, 0x05}},
                                       {"unknown", {2, 2, 2, 2, 2, 2}},
                                       {"card", {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5}}}),
              "00-1A-2B-FF-04-05,A0-B1-C2-D3-E4-F5");
}

TEST_F(Device, TheTextHasItsFourPairsAlsoWhenAValueIsEmpty)
{
    Load();
    GetIdentityHelper().deviceModel.clear();
    const std::string text = AskBytes(VeltraGetDeviceInfoText, PublishedTable());
    EXPECT_TRUE(
        std::regex_match(text, std::regex("deviceName:[^;]+ - PC;deviceModel:;mac:[-,0-9A-F]*;os:Windows [^;]+;")))
        << text;
}
