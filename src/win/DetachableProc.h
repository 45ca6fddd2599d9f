// Procedures for a caller that keeps them for as long as it likes and has no way to be told to forget them, such as
// another plug-in that outlives our unload. The caller is given a stub that lives outside this module: it passes each
// call on to our procedure until DetachStubs, and from then on returns 0 at once, so that a call that comes after the
// module has gone runs nothing of ours. The stubs' few bytes stay in the process; each load makes its own.
#pragma once

#include <windows.h>

#include <cstddef>

namespace detachable
{
// Memory for code that must still run once the module has gone: outside its image, executable, never freed. Null when
// there is none. Whoever fills it flushes the instruction cache for it.
void* AllocateCode(std::size_t size);

// The stub's address, or null when none could be made. Only for procedures of the C calling convention, whose caller
// clears the stack, and whose result 0, or none, means "nothing done".
void* MakeStub(void* target);
} // namespace detachable

template <typename Result, typename... Args>
Result (*Detachable(Result (*target)(Args...)))(Args...)
{
    return reinterpret_cast<Result (*)(Args...)>(detachable::MakeStub(reinterpret_cast<void*>(target)));
}

// Every stub made so far stops calling into this module. For the user-interface thread, at the unload, on which the
// callers call.
void DetachStubs();
