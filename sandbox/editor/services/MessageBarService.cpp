#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostFurniture.h"

#include <algorithm>

namespace sandbox
{
void ServeMessageBars(HostTables& tables)
{
    // The record's buttons are left alone: their arrays' layout is the host's, and nothing here presses them.
    tables.Serve(HostMessageBarAdd, [](Document doc, KR_MessageBarRec bar) {
        if (bar.size != sizeof(bar))
            Fault("a message bar came with the size " + std::to_string(bar.size));
        std::vector<MessageBar>& bars = ObjectOf(doc).bars;
        std::string name = TextOrEmpty(bar.name);
        std::erase_if(bars, [&](const MessageBar& shown) { return shown.name == name; });
        bars.push_back({std::move(name), TextOrEmpty(bar.message), TextOrEmpty(bar.title)});
        TheEditor().events.Emit("bar " + WideToUtf8String(bars.back().message));
        TheEditor().frame.Layout();
    });
    tables.Serve(HostMessageBarShow, [](Document doc, const char* name, int show) {
        for (MessageBar& bar : ObjectOf(doc).bars)
        {
            if (bar.name == TextOrEmpty(name))
                bar.shown = show != 0;
        }
        TheEditor().frame.Layout();
    });
}
} // namespace sandbox
