#pragma once

#include "service/ClientDescription.h"
#include "service/RequestHeaders.h"

#include <string>

struct AboutConfig
{
    std::wstring aboutUrl; // empty when the service names no page, or did not answer
    bool wanted = true;    // false only when the service switches the page off
};

// Asks the service whether its about page is to be shown, and where it is, with the GET headers. It blocks.
AboutConfig RequestAdConfig(const std::wstring& baseUrl, const ClientDescription& client,
                            const RequestHeaders& headers);
