#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct NetworkAdapter
{
    std::string name; // its GUID
    std::vector<std::uint8_t> address;
};

// The addresses of those adapters that are hardware, as "00-1A-2B-3C-4D-5E,00-...", in the given order.
std::string GetPhysicalMacAddresses(const std::vector<NetworkAdapter>& adapters);

// The same for this machine's adapters; empty when they cannot be listed.
std::string GetPhysicalMacAddresses();
