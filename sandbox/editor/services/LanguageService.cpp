#include "sandbox/editor/services/Services.h"
#include "sdk/HostLanguage.h"

namespace sandbox
{
template <>
struct ObjectBehind<LanguageResources>
{
    using Type = HINSTANCE;
};

namespace
{
// The editor has no translations: every text is the plug-in's own.
int LoadText(LanguageResources resources, int id, wchar_t* buffer, int size)
{
    const wchar_t* text = nullptr;
    const int length = LoadStringW(ObjectOf(resources), static_cast<UINT>(id), reinterpret_cast<wchar_t*>(&text), 0);
    const std::wstring_view found(text, static_cast<size_t>(length));
    if (buffer)
        found.copy(buffer, static_cast<size_t>(size) / sizeof(wchar_t));
    return static_cast<int>(found.size() * sizeof(wchar_t));
}
} // namespace

void ServeLanguage(HostTables& tables)
{
    tables.Serve(HostLangLoad, Give<LanguageResources>);
    tables.Serve(HostLangRelease, Release);
    tables.Serve(HostLangGetCurrentId, []() -> int { return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US); });
    tables.Serve(HostLangSwitch, [](LanguageResources resources, int) { ObjectOf(resources); });
    tables.Serve(HostLangLoadString, LoadText);
    tables.Serve(HostLangGetUILanguage, TellFact<&EditorFacts::language>);
}
} // namespace sandbox
