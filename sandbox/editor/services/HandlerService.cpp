#include "sandbox/common/Fault.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
// The editor keeps the record for the length of the registration, and has no objects of its own to hand to it.
template <>
struct ObjectBehind<HostObjectHandler>
{
    using Type = const KR_HostObjectHandlerRec*;
};

namespace
{
HostObjectHandler Register(const KR_HostObjectHandlerRec* record)
{
    if (!record)
        Fault("HostAppRegisterHandler was given no record");
    if (record->size != sizeof(KR_HostObjectHandlerRec))
        Fault("a handler record came with the size " + std::to_string(record->size));
    if (!record->release)
        Fault("a handler record came without its procedure");
    return Give<HostObjectHandler>(record);
}
} // namespace

void ServeHandlers(HostTables& tables)
{
    tables.Serve(HostAppRegisterHandler, "HostAppRegisterHandler", Register);
    tables.Serve(HostAppUnregisterHandler, "HostAppUnregisterHandler", Release);
}
} // namespace sandbox
