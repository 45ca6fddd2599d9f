#include "sandbox/common/Fault.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sandbox
{
namespace
{
std::atomic<int> g_scriptLine = 0;

// The module that holds the code and the offset in it, or that there is none: code that runs after its module has
// been unmapped is the crash that the plug-in's unload must never cause.
LONG WINAPI OnCrash(EXCEPTION_POINTERS* crash)
{
    const EXCEPTION_RECORD& record = *crash->ExceptionRecord;
    char where[MAX_PATH + 16] = "in no module";
    HMODULE module = nullptr;
    char path[MAX_PATH] = "";
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCSTR>(record.ExceptionAddress), &module) &&
        GetModuleFileNameA(module, path, MAX_PATH))
    {
        const char* const name = std::strrchr(path, '\\');
        std::snprintf(where, sizeof(where), "%s+%lX", name ? name + 1 : path,
                      static_cast<unsigned long>(static_cast<const char*>(record.ExceptionAddress) -
                                                 reinterpret_cast<const char*>(module)));
    }
    char reason[sizeof(where) + 64];
    std::snprintf(reason, sizeof(reason), "crash %08lX at %p (%s)", record.ExceptionCode, record.ExceptionAddress,
                  where);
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
