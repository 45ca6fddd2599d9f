#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/StringMaps.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
namespace
{
// "usage CATEGORY ACTION KEY=VALUE ...", with a bare KEY for a null value.
void RecordUsage(Document doc, const char* category, const char* action, StringMap properties)
{
    if (doc)
        ObjectOf(doc);
    if (!category || !action)
        Fault("a usage event needs a category and an action");
    std::string event = std::string("usage ") + category + " " + action;
    if (properties)
    {
        for (const auto& [key, value] : ObjectOf(properties).entries)
            event += " " + WideToUtf8String(key) + (value ? "=" + *value : "");
    }
    TheEditor().events.Emit(std::move(event));
}
} // namespace

void ServeUsage(HostTables& tables)
{
    tables.Serve(HostAppRecordUsageEvent, "HostAppRecordUsageEvent", RecordUsage);
}
} // namespace sandbox
