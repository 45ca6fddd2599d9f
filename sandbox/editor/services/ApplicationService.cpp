/*
 * Fills the host table with the functions that tell a plug-in about the editor and take its
 * registrations. Facts, flags and command values are read from the object behind TheEditor(), and
 * the records that the plug-in hands over are checked and stored in that same object's
 * registrations. A malformed record or request goes to Fault instead of being answered with an
 * error code.
 */
#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
// What stands behind the handle is the plug-in's own record pointer, not a copy of the record.
template <>
struct ObjectBehind<ServiceRegistration>
{
    using Type = const KR_ServiceCallbacksRec*;
};

namespace
{
// Stores the pointer itself, so the plug-in must keep the record alive while it is registered.
// Slot names the member of Registrations to fill, and a later registration of the same kind
// replaces the earlier one.
template <auto Slot, typename Record>
void Register(const Record* record)
{
    // The sizes must match exactly, since a record of another size was laid out by a different
    // declaration and its procedures could be read from the wrong places.
    if (record->size != sizeof(Record))
        Fault("a callback record came with the size " + std::to_string(record->size));
    TheEditor().registered.*Slot = record;
}
void AddPreferencePage(const KR_PreferencePageCallbacksRec* record)
{
    if (record->size != sizeof(*record))
        Fault("a preference page came with the size " + std::to_string(record->size));
    if (!record->create || !record->destroy || !record->apply || !record->getTitle)
        Fault("a preference page came without one of its procedures");
    // Unlike Register, this copies the record, so the plug-in may drop its own after the call.
    TheEditor().registered.preferencePage = *record;
}

// The page must be a child of the window that the editor gave to the create procedure.
void SetPreferencePageWindow(HWND host, HWND page, const wchar_t* title)
{
    if (!IsWindow(host) || !IsWindow(page) || GetParent(page) != host)
        Fault("HostAppSetPreferencePageWindow was given a page that is no child of the preferences dialog");
    TheEditor().preferencePageWindow = {host, page, TextOrEmpty(title)};
}

// "usage-choice NAME"
void RecordUsageChoice(const char* choice, const char* value, const char* detail)
{
    // The value and the detail must be present, yet only the choice reaches the event: "open"
    // gives "usage-choice open".
    if (!choice || !*choice || !value || !detail)
        Fault("a usage choice needs a name and two texts");
    TheEditor().events.Emit(std::string("usage-choice ") + choice);
}

// Null means that the name is not held at all, which differs from a name held with an empty list.
// The pointer leads into the editor's own map, so use it before that map changes.
const std::vector<std::wstring>* HeldValues(const char* name)
{
    if (!name)
        Fault("a command value was asked for without a name");
    const auto& held = TheEditor().commandValues;
    const auto values = held.find(name);
    return values == held.end() ? nullptr : &values->second;
}

void GetCommandValue(const char* name, int index, WideString value)
{
    const std::vector<std::wstring>* const values = HeldValues(name);
    // With two values held, the indexes 0 and 1 pass and 2 is a fault. The count function answers
    // 0 for an unknown name, so a plug-in can ask it first and stay within range.
    if (!values || index < 0 || static_cast<size_t>(index) >= values->size())
        Fault("a command value was asked for that the editor does not hold");
    ObjectOf(value) = (*values)[static_cast<size_t>(index)];
}
} // namespace

void ServeApplication(HostTables& tables)
{
    tables.Serve(HostAppGetName, "HostAppGetName", TellFact<&EditorFacts::name>);
    tables.Serve(HostAppGetTitle, "HostAppGetTitle", TellFact<&EditorFacts::title>);
    tables.Serve(HostAppGetVersion, "HostAppGetVersion", TellFact<&EditorFacts::version>);
    tables.Serve(HostAppGetEdition, "HostAppGetEdition", TellFact<&EditorFacts::edition>);
    tables.Serve(HostAppGetRegistryRoot, "HostAppGetRegistryRoot", TellFact<&EditorFacts::registryRoot>);
    tables.Serve(KRAppIsRunEmbedded, "KRAppIsRunEmbedded", TellFlag<&EditorFacts::embedded>);
    tables.Serve(HostAppCanCollectData, "HostAppCanCollectData", TellFlag<&EditorFacts::canCollectData>);
    tables.Serve(HostExtUseTrackedExtension, "HostExtUseTrackedExtension",
                 TellFlag<&EditorFacts::usesTrackedExtension>);
    tables.Serve(HostExtIsServiceOff, "HostExtIsServiceOff", TellFlag<&EditorFacts::serviceOff>);

    tables.Serve(HostAppGetMainWindow, "HostAppGetMainWindow", [] { return TheEditor().frame.ClientWindow(); });
    // Read anew at each call, so a change of the flag shows in the next answer.
    tables.Serve(HostAppIsReady, "HostAppIsReady", []() -> int { return TheEditor().ready; });

    tables.Serve(HostAppRegisterAppEvents, "HostAppRegisterAppEvents", Register<&Registrations::appEvents>);
    tables.Serve(HostAppRegisterMessageFilter, "HostAppRegisterMessageFilter", Register<&Registrations::messageFilter>);
    tables.Serve(HostAppRegisterDocEvents, "HostAppRegisterDocEvents", Register<&Registrations::docEvents>);
    tables.Serve(HostAppAddPreferencePage, "HostAppAddPreferencePage", AddPreferencePage);
    tables.Serve(HostAppSetPreferencePageWindow, "HostAppSetPreferencePageWindow", SetPreferencePageWindow);
    tables.Serve(HostAppRecordUsageChoice, "HostAppRecordUsageChoice", RecordUsageChoice);
    tables.Serve(HostAppHasCommandValue, "HostAppHasCommandValue",
                 [](const char* name) -> int { return HeldValues(name) != nullptr; });
    tables.Serve(HostAppGetCommandValueCount, "HostAppGetCommandValueCount", [](const char* name) -> int {
        const std::vector<std::wstring>* const values = HeldValues(name);
        return values ? static_cast<int>(values->size()) : 0;
    });
    tables.Serve(HostAppGetCommandValue, "HostAppGetCommandValue", GetCommandValue);
    tables.Serve(HostExtRegisterServiceCallbacks, "HostExtRegisterServiceCallbacks",
                 [](const KR_ServiceCallbacksRec* record) {
                     // The same pointer goes into the slot and behind the handle that the plug-in
                     // later gives back to unregister.
                     Register<&Registrations::serviceCallbacks>(record);
                     return Give<ServiceRegistration>(record);
                 });
    tables.Serve(HostExtUnregisterServiceCallbacks, "HostExtUnregisterServiceCallbacks",
                 [](ServiceRegistration registration) {
                     Release(registration);
                     // Emptied along with the handle, so that no pointer stays behind to a record
                     // that the plug-in may now free.
                     TheEditor().registered.serviceCallbacks = nullptr;
                 });
}
} // namespace sandbox
