#pragma once

#include <windows.h>

#include <string>

// The DLL or program into which this code is linked.
HINSTANCE ThisModule();

// The full path of a loaded module, or with null of the process's executable. Empty on failure.
std::wstring GetModulePath(HMODULE module);

// The folder of the process's executable, without a backslash at its end.
std::wstring GetExecutableFolder();

// The export of that name, or null.
template <typename Signature>
Signature* FindExport(HMODULE module, const char* name)
{
    return module ? reinterpret_cast<Signature*>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}
