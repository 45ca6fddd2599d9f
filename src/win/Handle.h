#pragma once

#include <windows.h>

#include <type_traits>
#include <utility>

// Owns a handle of any kind, and calls `Close` on it at the end. Empty is null, also for the Win32 functions that
// report a failure with INVALID_HANDLE_VALUE.
template <typename Handle, auto Close>
class UniqueHandle
{
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : m_handle(IsInvalid(handle) ? nullptr : handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        Reset(other.Release());
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    Handle Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }

    // For a function that gives a new handle through an out argument.
    Handle* Put()
    {
        Reset();
        return &m_handle;
    }

    [[nodiscard]] Handle Release() { return std::exchange(m_handle, nullptr); }

    void Reset(Handle handle = nullptr)
    {
        if (const Handle old = std::exchange(m_handle, IsInvalid(handle) ? nullptr : handle))
            Close(old);
    }

protected:
    Handle m_handle = nullptr;

private:
    static bool IsInvalid(Handle handle)
    {
        if constexpr (std::is_same_v<Handle, HANDLE>)
            return handle == INVALID_HANDLE_VALUE;
        return false;
    }
};

using UniqueKernelHandle = UniqueHandle<HANDLE, CloseHandle>;
using UniqueModule = UniqueHandle<HMODULE, FreeLibrary>;
using UniqueRegKey = UniqueHandle<HKEY, RegCloseKey>;
using UniqueBitmap = UniqueHandle<HBITMAP, DeleteObject>;
using UniqueFont = UniqueHandle<HFONT, DeleteObject>;
using UniqueIcon = UniqueHandle<HICON, DestroyIcon>;
