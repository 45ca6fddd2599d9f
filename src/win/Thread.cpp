#include "win/Thread.h"

#include "win/Guard.h"
#include "win/Module.h"

#include <memory>
#include <tuple>

namespace
{
struct ThreadStart
{
    UniqueModule module;
    std::function<void()> body;
};

DWORD WINAPI ThreadProc(void* parameter)
{
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
    Guard("thread", start->body);

    // This may be the last reference to the module, so none of our code may run after it is given up.
    const HMODULE module = start->module.Release();
    start.reset();
    FreeLibraryAndExitThread(module, 0);
}
} // namespace

UniqueKernelHandle StartThread(std::function<void()> body, DWORD flags)
{
    auto start = std::make_unique<ThreadStart>();
    start->body = std::move(body);
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(ThisModule()),
                            start->module.Put()))
        return {};

    UniqueKernelHandle thread(CreateThread(nullptr, 0, ThreadProc, start.get(), flags, nullptr));
    if (thread)
        std::ignore = start.release();
    return thread;
}
