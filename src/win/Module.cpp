#include "win/Module.h"

extern "C" IMAGE_DOS_HEADER __ImageBase; // NOLINT(bugprone-reserved-identifier): the linker's name

HINSTANCE ThisModule()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

std::span<BYTE> FindResourceBytes(HMODULE module, int id, const wchar_t* type)
{
    const HRSRC resource = module ? FindResourceW(module, MAKEINTRESOURCEW(id), type) : nullptr;
    const HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    auto* const bytes = static_cast<BYTE*>(loaded ? LockResource(loaded) : nullptr);
    return bytes ? std::span<BYTE>(bytes, SizeofResource(module, resource)) : std::span<BYTE>();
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
