#pragma once

#include "service/RequestHeaders.h"

#include <string>

// The body from the system's URL cache while that is valid, else from the network with those headers; empty when
// neither gives one. It blocks, so it is for background threads.
std::string HttpGetWithCache(const std::wstring& url, const RequestHeaders& headers);
