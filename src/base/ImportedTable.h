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

    // Null when it is absent, which the entries of sdk/ accept.
    Hft Handle() const { return m_table; }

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
