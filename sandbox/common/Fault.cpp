#include "sandbox/common/Fault.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace sandbox
{
namespace
{
std::atomic<int> g_scriptLine = 0;

LONG WINAPI OnCrash(EXCEPTION_POINTERS* crash)
{
    char reason[64];
    std::snprintf(reason, sizeof(reason), "crash %08lX at %p", crash->ExceptionRecord->ExceptionCode,
                  crash->ExceptionRecord->ExceptionAddress);
    Fault(reason);
}
} // namespace

void Fault(std::string_view reason)
{
    if (const int line = g_scriptLine)
        std::fprintf(stderr, "line %d: ", line);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(reason.size()), reason.data());
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), EXIT_FAILURE);
    std::abort();
}

void SetScriptLine(int line)
{
    g_scriptLine = line;
}

void ReportCrashes()
{
    SetUnhandledExceptionFilter(OnCrash);
}
} // namespace sandbox
