// Single fields of a domain's record, for any thread. Of a domain without a record, each is empty.
#pragma once

#include "sdk/HostStrings.h"

#include <optional>
#include <string>

// Here alone, an empty domain stands for the current one.
std::wstring GetDomainAppId(const std::wstring& domain);
void SetDomainAppId(const std::wstring& domain, const std::wstring& appId);

std::string GetDomainUserId(const std::wstring& domain);
std::string GetDomainUserToken(const std::wstring& domain);
std::string GetDomainUserEmail(const std::wstring& domain);

// The domain on whose site the address is, however the address writes it: with or without the scheme's port, in any
// letter case. Nothing when no record's domain is on that site.
std::optional<std::wstring> FindDomainOfSite(const std::wstring& address);

void GetCurrentAppIdEntry(WideString domain, ByteString* appId);
