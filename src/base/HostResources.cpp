#include "base/HostResources.h"

#include "win/Module.h"
#include "win/ModuleState.h"

void LoadLanguageResources()
{
    const ModuleState moduleState;
    if (const LanguageResources resources = HostLangLoad(ThisModule()))
    {
        HostLangSwitch(resources, HostLangGetCurrentId());
        g_hLangRes = resources;
    }
}

void ReleaseLanguageResources()
{
    if (const LanguageResources resources = g_hLangRes.exchange(nullptr))
        HostLangRelease(resources);
}

bool LoadHostString(int id, WideString out)
{
    const std::wstring text = out ? LoadHostCString(id) : std::wstring();
    if (!text.empty())
        HostWideStringSetText(out, text.c_str());
    return !text.empty();
}

std::wstring LoadHostCString(int id)
{
    const ModuleState moduleState;
    const LanguageResources resources = g_hLangRes;
    const int size = resources ? HostLangLoadString(resources, id, nullptr, 0) : 0;
    if (size <= 0)
        return {};

    std::wstring text(static_cast<size_t>(size) / sizeof(wchar_t) + 1, L'\0');
    HostLangLoadString(resources, id, text.data(), size);
    text.resize(std::char_traits<wchar_t>::length(text.c_str()));
    return text;
}

UniqueHostBitmap LoadHostBitmap(WORD resourceId)
{
    const ModuleState moduleState;
    return UniqueHostBitmap(HostBitmapLoadResource(ThisModule(), resourceId));
}
