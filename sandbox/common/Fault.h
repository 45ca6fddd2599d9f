#pragma once

#include <string_view>

namespace sandbox
{
// Ends the run at once, from any thread, with the reason on standard error and a status other than 0. The stand-ins
// call it where the real thing would have crashed or leaked.
[[noreturn]] void Fault(std::string_view reason);

// Names the script line that a fault is reported for; 0 for none.
void SetScriptLine(int line);

// Makes a crash a fault.
void ReportCrashes();
} // namespace sandbox
