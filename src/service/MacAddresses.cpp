#include "service/MacAddresses.h"

#include "base/Registry.h"
#include "base/Text.h"

#include <iphlpapi.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace
{
constexpr wchar_t ConnectionsKey[] =
    L"System\\CurrentControlSet\\Control\\Network\\{4D36E972-E325-11CE-BFC1-08002BE10318}\\";
constexpr wchar_t AdapterClassKey[] =
    L"SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}";
constexpr DWORD PhysicalCharacteristic = 0x4;

std::vector<NetworkAdapter> ListAdapters()
{
    ULONG size = 0;
    if (GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW)
        return {};
    std::vector<IP_ADAPTER_INFO> buffer(size / sizeof(IP_ADAPTER_INFO) + 1);
    if (GetAdaptersInfo(buffer.data(), &size) != ERROR_SUCCESS)
        return {};

    std::vector<NetworkAdapter> adapters;
    for (const IP_ADAPTER_INFO* info = buffer.data(); info; info = info->Next)
    {
        const size_t length = std::min<size_t>(info->AddressLength, std::size(info->Address));
        adapters.push_back({info->AdapterName, {info->Address, info->Address + length}});
    }
    return adapters;
}

bool IsOnPciBus(const std::wstring& adapterName)
{
    const std::wstring connection = ConnectionsKey + adapterName + L"\\Connection";
    return GetRegStringValue(connection, L"PnpInstanceID", MAX_PATH - 1).starts_with(L"PCI");
}

bool DriverCallsItPhysical(const std::wstring& adapterName)
{
    const UniqueRegKey drivers = OpenRegKey(HKEY_LOCAL_MACHINE, AdapterClassKey);
    std::array<wchar_t, 256> subKey{}; // the registry's own limit
    for (DWORD index = 0; drivers && RegEnumKeyW(drivers.Get(), index, subKey.data(), subKey.size()) == 0; ++index)
    {
        const std::wstring driver = AdapterClassKey + std::wstring(L"\\") + subKey.data();
        if (GetRegStringValue(driver, L"NetCfgInstanceId") == adapterName &&
            (QueryRegDWORD(HKEY_LOCAL_MACHINE, driver, L"Characteristics").value_or(0) & PhysicalCharacteristic))
            return true;
    }
    return false;
}

std::string FormatAddress(const std::vector<std::uint8_t>& address)
{
    std::string text;
    for (const std::uint8_t byte : address)
    {
        std::array<char, 3> digits{};
        std::snprintf(digits.data(), digits.size(), "%.2X", byte);
        text.append(text.empty() ? "" : "-").append(digits.data());
    }
    return text;
}
} // namespace

std::string GetPhysicalMacAddresses(const std::vector<NetworkAdapter>& adapters)
{
    std::string list;
    for (const NetworkAdapter& adapter : adapters)
    {
        const std::wstring name = MultiByteToWideString(adapter.name);
        if (IsOnPciBus(name) || DriverCallsItPhysical(name))
            list.append(list.empty() ? "" : ",").append(FormatAddress(adapter.address));
    }
    return list;
}

std::string GetPhysicalMacAddresses()
{
    return GetPhysicalMacAddresses(ListAdapters());
}
