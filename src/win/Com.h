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
