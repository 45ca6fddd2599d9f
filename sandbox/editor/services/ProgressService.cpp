#include "sandbox/editor/ProgressWindow.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostFurniture.h"

#include <memory>

namespace sandbox
{
template <>
struct ObjectBehind<Progress>
{
    using Type = std::unique_ptr<ProgressWindow>;
};

void ServeProgress(HostTables& tables)
{
    tables.Serve(HostProgressCreate, "HostProgressCreate",
                 [](HWND parent, int) { return Give<Progress>(std::make_unique<ProgressWindow>(parent)); });
    tables.Serve(HostProgressSetRange, "HostProgressSetRange",
                 [](Progress progress, int low, int high) { ObjectOf(progress)->SetRange(low, high); });
    tables.Serve(HostProgressSetText, "HostProgressSetText",
                 [](Progress progress, WideString text) { ObjectOf(progress)->SetText(ObjectOf(text)); });
    tables.Serve(HostProgressSetPos, "HostProgressSetPos",
                 [](Progress progress, int position) { ObjectOf(progress)->SetPosition(position); });
    tables.Serve(HostProgressPump, "HostProgressPump", [](Progress progress) { ObjectOf(progress)->Pump(); });
    tables.Serve(HostProgressDestroy, "HostProgressDestroy", Release);
}
} // namespace sandbox
