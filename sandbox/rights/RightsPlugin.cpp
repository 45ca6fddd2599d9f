#include "sandbox/rights/RightsPlugin.h"

#include "base/Text.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/Editor.h"

namespace sandbox
{
namespace
{
// The table's one entry that anybody calls.
constexpr int EntryCount = 1;

RightsPlugin* g_rights = nullptr;

int OnNewTrackingIds(Document doc, int reserved)
{
    Editor& editor = TheEditor();
    const std::wstring path = editor.handles[doc].path;
    g_rights->calls.push_back({path, reserved});
    editor.events.Emit("rights " + WideToUtf8String(path));
    return 0;
}
} // namespace

RightsPlugin::RightsPlugin() : table(HostHftNewTable(EntryCount))
{
    g_rights = this;
    HostHftPublishTable(RightsTable.name, RightsTable.version, table);
    RightsOnNewTrackingIds.Set(table, OnNewTrackingIds);
}

RightsPlugin::~RightsPlugin()
{
    g_rights = nullptr;
}
} // namespace sandbox
