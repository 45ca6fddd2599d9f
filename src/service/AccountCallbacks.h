// What the account plug-in tells us: sign-in, sign-out, a changed server and requests for an application id. These
// are the only source of the user's identity in the domains' records.
#pragma once

#include "sdk/HostTables.h"

// Right after the account plug-in's table was found.
void RegisterAccountCallbacks(Hft loginTable);
