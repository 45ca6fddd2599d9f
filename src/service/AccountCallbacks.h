// What the account plug-in tells us: sign-in, sign-out, a changed server, requests for an application id and for the
// message center. These
// are the only source of the user's identity in the domains' records.
#pragma once

#include "sdk/AccountTable.h"
#include "sdk/HostTables.h"

// Right after the account plug-in's table was found. They do nothing once the unload has detached them (DetachStubs).
void RegisterAccountCallbacks(Hft loginTable);

// The user asked for the message center of the notice's server. 1 when the browser plug-in is missing, which the user
// is told; else whether the page was opened.
int OnOpenMessageCenter(const LoginServerRec* notice);
