#pragma once

#include "sdk/BrowserTable.h"
#include "sdk/HostTables.h"
#include "sdk/RightsTable.h"

// Holds the table of another plug-in, which need not be installed.
class ImportedTable
{
public:
    explicit ImportedTable(TableName table) : m_table(HostHftFindTable(table.name, table.version)) {}

    bool IsPresent() const { return m_table != nullptr; }

    // Calls an entry. Without the table or the entry nothing is called, and the result is zero.
    template <typename Entry, typename... Args>
    auto Call(Entry entry, Args... args) const
    {
        return entry(m_table, args...);
    }

    template <typename Entry>
    bool Has(Entry entry) const
    {
        return entry.Find(m_table) != nullptr;
    }

private:
    Hft m_table;
};

class CBrowserInterface : public ImportedTable
{
public:
    CBrowserInterface() : ImportedTable(BrowserTable) {}
};

class CADInterface : public ImportedTable
{
public:
    CADInterface() : ImportedTable(RightsTable) {}
};
