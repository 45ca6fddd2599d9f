#include "win/DetachableProc.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

static_assert(sizeof(void*) == 4, "the stub is 32-bit x86 code");

namespace
{
#pragma pack(push, 1)
// mov eax, [target]; test eax, eax; jz done; jmp eax; done: xor eax, eax; ret
// The jump leaves the caller's arguments and return address as they were, for the target to use.
struct Stub
{
    std::uint8_t load = 0xA1;
    void* const* targetAddress = nullptr;
    std::uint8_t code[9] = {0x85, 0xC0, 0x74, 0x02, 0xFF, 0xE0, 0x31, 0xC0, 0xC3};
    std::uint8_t padding[2]{};
    void* target = nullptr; // aligned, so that it is written and read whole
};
#pragma pack(pop)
static_assert(offsetof(Stub, target) % 4 == 0);

// An executable heap that is never destroyed: it is not part of the module's image, so it stays when the module goes.
HANDLE StubHeap()
{
    static const HANDLE heap = HeapCreate(HEAP_CREATE_ENABLE_EXECUTE, 0, 0);
    return heap;
}

// This load's stubs, for the user-interface thread.
std::vector<Stub*>& Stubs()
{
    static std::vector<Stub*> stubs;
    return stubs;
}
} // namespace

namespace detachable
{
void* AllocateCode(std::size_t size)
{
    const HANDLE heap = StubHeap();
    return heap ? HeapAlloc(heap, 0, size) : nullptr;
}

void* MakeStub(void* target)
{
    void* const memory = AllocateCode(sizeof(Stub));
    if (!memory)
        return nullptr;
    Stub* const stub = new (memory) Stub;
    stub->targetAddress = &stub->target;
    stub->target = target;
    FlushInstructionCache(GetCurrentProcess(), stub, sizeof(Stub));
    Stubs().push_back(stub);
    return stub;
}
} // namespace detachable

void DetachStubs()
{
    for (Stub* const stub : Stubs())
        std::atomic_ref(stub->target).store(nullptr);
    Stubs().clear();
}
