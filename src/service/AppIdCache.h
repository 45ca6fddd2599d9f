// The file "cAppID.host": for each domain, the service's registration answer, enciphered with the start of the device
// text. Copied to another machine, it reads as empty.
#pragma once

#include <json/forwards.h>

#include <string>

// The domain's answer, or null. It is no more trusted than any other: the caller checks its signature.
Json::Value ReadAppIdCache(const std::wstring& domain);

// Adds or replaces the domain's answer. A file that cannot be read as ours is left as it is.
void SaveAppIdCache(const std::wstring& domain, const Json::Value& answer);
