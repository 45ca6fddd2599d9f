#pragma once

#include "base/ImportedTable.h"
#include "sdk/AccountTable.h"

// The link to the account plug-in.
class CCloudLogin : public ImportedTable
{
public:
    CCloudLogin() : ImportedTable(AccountTable) {}
};
