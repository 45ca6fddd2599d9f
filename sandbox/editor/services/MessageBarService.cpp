#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostFurniture.h"

#include <algorithm>

namespace sandbox
{
namespace
{
// The host copies the three lists, which the plug-in destroys as soon as the bar is added.
std::vector<MessageBarButton> ButtonsOf(const KR_MessageBarRec& bar)
{
    if (!bar.buttonIds || !bar.buttonTitles)
        return {};
    const std::vector<std::string>& ids = ObjectOf(bar.buttonIds);
    const std::vector<std::wstring>& titles = ObjectOf(bar.buttonTitles);
    if (ids.size() != titles.size() || (!ids.empty() && !bar.buttonProcs))
        Fault("a message bar came with lists of buttons that do not match");
    std::vector<MessageBarButton> buttons;
    for (size_t index = 0; index < ids.size(); ++index)
    {
        if (!bar.buttonProcs[index])
            Fault("a message bar's button came without a procedure");
        buttons.push_back({ids[index], titles[index], bar.buttonProcs[index]});
    }
    return buttons;
}
} // namespace

void ServeMessageBars(HostTables& tables)
{
    tables.Serve(HostMessageBarAdd, "HostMessageBarAdd", [](Document doc, KR_MessageBarRec bar) {
        if (bar.size != sizeof(bar))
            Fault("a message bar came with the size " + std::to_string(bar.size));
        std::vector<MessageBar>& bars = ObjectOf(doc).bars;
        std::string name = TextOrEmpty(bar.name);
        std::erase_if(bars, [&](const MessageBar& shown) { return shown.name == name; });
        bars.push_back({std::move(name), TextOrEmpty(bar.message), TextOrEmpty(bar.title), true, ButtonsOf(bar),
                        bar.clientData[0]});
        TheEditor().events.Emit("bar " + WideToUtf8String(bars.back().message));
        TheEditor().frame.Layout();
    });
    tables.Serve(HostMessageBarShow, "HostMessageBarShow", [](Document doc, const char* name, int show) {
        for (MessageBar& bar : ObjectOf(doc).bars)
        {
            if (bar.name != TextOrEmpty(name))
                continue;
            if (bar.shown && show == 0)
                TheEditor().events.Emit("bar-hidden " + WideToUtf8String(bar.message));
            bar.shown = show != 0;
        }
        TheEditor().frame.Layout();
    });
}
} // namespace sandbox
