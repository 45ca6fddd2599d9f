// The machine, as it is described to the service. Nothing is cached, and what cannot be found out is empty.
#pragma once

#include "sdk/HostStrings.h"

#include <windows.h>

#include <string>

// The computer's name and " - PC", or just "PC".
std::wstring GetPCName();

std::wstring GetOSName();
std::wstring GetOSName(const OSVERSIONINFOEXW& version, bool isServerR2);

// In the ANSI code page. The calling thread must have initialised COM, as the host's user-interface thread has.
std::string GetBiosManufacturer();

// "deviceName:...;deviceModel:...;mac:...;os:...;", and the same as an entry of the published table.
std::string MakeDeviceInfoText();
void GetDeviceInfoText(ByteString* text);
