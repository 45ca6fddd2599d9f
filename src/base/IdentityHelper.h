#pragma once

#include <string>

struct IdentityHelper
{
    // Written once at start-up, before the plug-in has a thread of its own, and only read afterwards.
    std::string deviceModel;
};

inline IdentityHelper& GetIdentityHelper()
{
    static IdentityHelper identity;
    return identity;
}
