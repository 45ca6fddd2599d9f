#include "win/Module.h"

extern "C" IMAGE_DOS_HEADER __ImageBase; // NOLINT(bugprone-reserved-identifier): the linker's name

HINSTANCE ThisModule()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

std::wstring GetModulePath(HMODULE module)
{
    // A path that fills the buffer was cut.
    for (DWORD capacity = MAX_PATH;; capacity *= 2)
    {
        std::wstring path(capacity, L'\0');
        path.resize(GetModuleFileNameW(module, path.data(), capacity));
        if (path.size() < capacity)
            return path;
    }
}

std::wstring GetExecutableFolder()
{
    const std::wstring path = GetModulePath(nullptr);
    return path.substr(0, path.rfind(L'\\'));
}
