// Single fields of a domain's record, for any thread. Of a domain without a record, each is empty.
#pragma once

#include "sdk/HostStrings.h"

#include <string>

// Here alone, an empty domain stands for the current one.
std::wstring GetDomainAppId(const std::wstring& domain);
void SetDomainAppId(const std::wstring& domain, const std::wstring& appId);

std::string GetDomainUserId(const std::wstring& domain);
std::string GetDomainUserToken(const std::wstring& domain);
std::string GetDomainUserEmail(const std::wstring& domain);

void GetCurrentAppIdEntry(WideString domain, ByteString* appId);
