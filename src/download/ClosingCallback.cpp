#include "download/ClosingCallback.h"

#include "win/DetachableProc.h"

#include <cstddef>
#include <cstdint>
#include <new>

static_assert(sizeof(void*) == 4, "the stub is 32-bit x86 code");

namespace
{
#pragma pack(push, 1)
// The library calls with (handle, context, status, information, length), and the callee clears the stack:
//
//         mov eax, [esp+12]      ; status
//         cmp eax, HANDLE_CLOSING
//         jne forward
//         mov eax, [esp+8]       ; context
//         test eax, eax
//         jz done
//         push dword [eax]       ; its event
//         call [setEvent]
// done:   ret 20
// forward:
//         jmp [target]           ; with the caller's arguments and return address as they were
struct Stub
{
    std::uint8_t readStatus[4] = {0x8B, 0x44, 0x24, 0x0C};
    std::uint8_t compare = 0x3D;
    std::uint32_t closing = WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING;
    std::uint8_t toForward[2] = {0x75, 0x13};
    std::uint8_t readContext[8] = {0x8B, 0x44, 0x24, 0x08, 0x85, 0xC0, 0x74, 0x08};
    std::uint8_t pushEvent[2] = {0xFF, 0x30};
    std::uint8_t callSetEvent[2] = {0xFF, 0x15};
    void* const* setEventAddress = nullptr;
    std::uint8_t done[3] = {0xC2, 0x14, 0x00};
    std::uint8_t jumpTarget[2] = {0xFF, 0x25};
    void* const* targetAddress = nullptr;
    void* setEvent = nullptr;
    void* target = nullptr;
};
#pragma pack(pop)
static_assert(offsetof(Stub, jumpTarget) - offsetof(Stub, readContext) == 0x13, "the distance of jne forward");
static_assert(offsetof(Stub, done) - offsetof(Stub, pushEvent) == 0x08, "the distance of jz done");
static_assert(offsetof(Stub, setEvent) % 4 == 0, "written and read whole");
} // namespace

WINHTTP_STATUS_CALLBACK MakeClosingCallback(WINHTTP_STATUS_CALLBACK target)
{
    // The system's own, which stays as long as the process.
    void* const setEvent = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetEvent"));
    void* const memory = setEvent ? detachable::AllocateCode(sizeof(Stub)) : nullptr;
    if (!memory)
        return nullptr;
    Stub* const stub = new (memory) Stub;
    stub->setEvent = setEvent;
    stub->setEventAddress = &stub->setEvent;
    stub->target = reinterpret_cast<void*>(target);
    stub->targetAddress = &stub->target;
    FlushInstructionCache(GetCurrentProcess(), stub, sizeof(Stub));
    return reinterpret_cast<WINHTTP_STATUS_CALLBACK>(stub);
}
