#pragma once

#include "sdk/ServiceClient.h"

#include <string>

inline constexpr char ClientVersion[] = "2.0.0.0";

// Who is calling, in UTF-8: the texts behind the ClientInfo that the service client library takes.
struct ClientDescription
{
    // It points into this object.
    ClientInfo Record() const { return {language.c_str(), clientVersion.c_str(), appName.c_str(), appVersion.c_str()}; }

    std::string language;
    std::string clientVersion;
    std::string appName;
    std::string appVersion;
};

// Asks the host, from any thread. What it does not answer gets a default.
ClientDescription FillClientInfo();
