#include "sandbox/editor/Ribbon.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
void ServeRibbon(HostTables& tables)
{
    tables.Serve(HostAppGetFrameCount, [] { return static_cast<int>(TheEditor().frames.size()); });
    tables.Serve(HostAppGetFrame, [](int index) { return TheEditor().frames.at(static_cast<size_t>(index)); });
    tables.Serve(HostAppGetRibbonBar, [](Frame frame) { return ObjectOf(frame); });
    tables.Serve(HostRibbonFindElement, [](RibbonBar bar, const char*, const char*, const char* name) {
        const auto& elements = ObjectOf(bar);
        return elements.contains(name) ? elements.at(name) : nullptr;
    });
    tables.Serve(HostRibbonShowElement, [](RibbonElement element, int plain, int, int smallImage) {
        ObjectOf(element) = {plain != 0, smallImage};
    });
}
} // namespace sandbox
