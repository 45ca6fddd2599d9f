#pragma once

#include <windows.h>

#include <span>
#include <string>

// The DLL or program into which this code is linked.
HINSTANCE ThisModule();

// The bytes of a module's resource, read-only, for as long as the module stays loaded. Empty when it has none.
std::span<BYTE> FindResourceBytes(HMODULE module, int id, const wchar_t* type);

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
