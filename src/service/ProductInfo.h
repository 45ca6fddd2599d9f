// The host product, as it is described to the service's pages and to the maker's redirect service.
#pragma once

#include <string>

// {"edition", "language", "product", "version"} in UTF-8; the version is the major and the minor number.
std::string GetProductInfoJson();

// The address of a help or tutorial link.
std::wstring GetRedirectUrl(const std::wstring& title);
