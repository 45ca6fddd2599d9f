#pragma once

#include "sdk/LocalService.h"
#include "win/Handle.h"

#include <string>

// A service plug-in library through which we launched the local service, and through which we must stop it.
struct ServicePluginRecord
{
    UniqueModule module;
    ServicePluginTable entries;
    std::wstring path;
};
