#pragma once

#include "win/Handle.h"

#include <ole2.h>
#include <wrl/client.h>

using Microsoft::WRL::ComPtr;
using UniqueBstr = UniqueHandle<BSTR, SysFreeString>;

inline UniqueBstr MakeBstr(const wchar_t* text)
{
    return UniqueBstr(SysAllocString(text));
}

// Keeps COM up on this thread for as long as it lives, when the thread did not have it already.
class ComScope
{
public:
    ComScope() : m_initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    ~ComScope()
    {
        if (m_initialised)
            CoUninitialize();
    }

private:
    bool m_initialised;
};

// A text that a COM method gave out.
struct CoTaskText
{
    CoTaskText() = default;
    CoTaskText(const CoTaskText&) = delete;
    CoTaskText& operator=(const CoTaskText&) = delete;
    ~CoTaskText() { CoTaskMemFree(text); }
    wchar_t* text = nullptr;
};
