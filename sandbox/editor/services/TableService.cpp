#include "sandbox/editor/services/Services.h"

namespace sandbox
{
void ServeTables(HostTables& tables)
{
    tables.Serve(HostHftNewTable, "HostHftNewTable", [](int count) {
        return TheEditor().handles.Lend<Hft>(std::vector<void*>(static_cast<size_t>(count)));
    });
    tables.Serve(HostHftPublishTable, "HostHftPublishTable", [](const char* name, int version, Hft table) {
        TheEditor().tables.Publish({name, version}, table);
    });
    tables.Serve(HostHftFindTable, "HostHftFindTable", [](const char* name, int version) {
        return TheEditor().tables.Find({name, version});
    });
    tables.Serve(HostHftSetEntry, "HostHftSetEntry",
                 [](Hft table, int selector, void* proc) { ObjectOf(table).at(static_cast<size_t>(selector)) = proc; });
    tables.Serve(HostHftGetEntry, "HostHftGetEntry",
                 [](Hft table, int selector) { return ObjectOf(table).at(static_cast<size_t>(selector)); });
}
} // namespace sandbox
