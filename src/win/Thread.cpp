#include "win/Thread.h"

#include "sdk/HostGate.h"
#include "win/Guard.h"
#include "win/KeepAlive.h"

#include <memory>
#include <tuple>

namespace
{
struct ThreadStart
{
    KeepAlive keepAlive;
    std::function<void()> body;
    unsigned load; // whose work it is, which may have ended by the time that the thread runs
};

DWORD WINAPI ThreadProc(void* parameter)
{
    std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(parameter));
    HostGate::WorkFor(start->load);
    {
        const KeepAliveScope scope(start->keepAlive);
        Guard("thread", start->body);
    }

    // This may be the last reference to the module, so none of our code may run after it is given up.
    const HMODULE module = start->keepAlive.ReleaseModule();
    start.reset();
    FreeLibraryAndExitThread(module, 0);
}
} // namespace

UniqueKernelHandle StartThread(std::function<void()> body, DWORD flags)
{
    if (HostGate::IsLeftOver())
        return {};
    auto start =
        std::make_unique<ThreadStart>(ThreadStart{KeepAlive::Take(), std::move(body), HostGate::CurrentLoad()});
    if (!start->keepAlive)
        return {};

    UniqueKernelHandle thread(CreateThread(nullptr, 0, ThreadProc, start.get(), flags, nullptr));
    if (thread)
        std::ignore = start.release();
    return thread;
}
