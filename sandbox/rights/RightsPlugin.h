#pragma once

#include "sdk/RightsTable.h"

#include <string>
#include <vector>

namespace sandbox
{
// The rights plug-in, which is told when a document got new tracking ids as a new document. Each call is an event
// "rights PATH". Make it before Veltra is loaded; without it, the table is absent. It belongs to the user-interface
// thread.
class RightsPlugin
{
public:
    struct Call
    {
        std::wstring path;
        int reserved;
    };

    RightsPlugin();
    RightsPlugin(const RightsPlugin&) = delete;
    RightsPlugin& operator=(const RightsPlugin&) = delete;
    ~RightsPlugin();

    const Hft table;
    std::vector<Call> calls;
};
} // namespace sandbox
