#include "download/ClosingCallback.h"

#include <gtest/gtest.h>

namespace
{
struct Notification
{
    HINTERNET handle = nullptr;
    DWORD_PTR context = 0;
    DWORD status = 0;
    void* information = nullptr;
    DWORD length = 0;
    int calls = 0;
};

Notification g_seen;

void CALLBACK Record(HINTERNET handle, DWORD_PTR context, DWORD status, void* information, DWORD length)
{
    g_seen = {handle, context, status, information, length, g_seen.calls + 1};
}

// Calls as the library does, and tells whether the callback left the stack as it found it.
bool CallsBalanced(WINHTTP_STATUS_CALLBACK callback, DWORD_PTR context, DWORD status, void* information)
{
    unsigned before = 0;
    unsigned after = 0;
    asm volatile("mov %%esp, %0" : "=r"(before));
    callback(reinterpret_cast<HINTERNET>(0x1234), context, status, information, 4);
    asm volatile("mov %%esp, %0" : "=r"(after));
    return before == after;
}
} // namespace

// The close is answered by code that lies in no module, so a module that waits for it may go while the library's
// thread returns; every other notification reaches ours whole.
TEST(ClosingCallback, AnswersTheCloseOutsideEveryModuleAndPassesTheRestOn)
{
    const WINHTTP_STATUS_CALLBACK callback = MakeClosingCallback(Record);
    ASSERT_NE(callback, nullptr);
    HMODULE module = nullptr;
    EXPECT_FALSE(
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(callback), &module));

    const HANDLE closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ClosingContext context{closed, nullptr};
    const auto contextValue = reinterpret_cast<DWORD_PTR>(&context);
    DWORD available = 8192;

    g_seen = {};
    EXPECT_TRUE(CallsBalanced(callback, contextValue, WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE, &available));
    EXPECT_EQ(g_seen.calls, 1);
    EXPECT_EQ(g_seen.handle, reinterpret_cast<HINTERNET>(0x1234));
    EXPECT_EQ(g_seen.context, contextValue);
    EXPECT_EQ(g_seen.status, static_cast<DWORD>(WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE));
    EXPECT_EQ(g_seen.information, &available);
    EXPECT_EQ(g_seen.length, 4u);
    EXPECT_EQ(WaitForSingleObject(closed, 0), static_cast<DWORD>(WAIT_TIMEOUT));

    EXPECT_TRUE(CallsBalanced(callback, contextValue, WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING, nullptr));
    EXPECT_EQ(WaitForSingleObject(closed, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // A close without a context, as of a handle that never got one, does nothing.
    EXPECT_TRUE(CallsBalanced(callback, 0, WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING, nullptr));
    EXPECT_EQ(g_seen.calls, 1);
    CloseHandle(closed);
}
