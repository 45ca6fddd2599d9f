#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostLanguage.h"
#include "win/Screen.h"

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
// The plug-in gives the dialog its own caption right after this, so the caption is read once the dialog's
// initialisation is over.
constexpr UINT_PTR CaptionTimer = 0x4C43;

void CALLBACK EmitCaption(HWND dialog, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(dialog, timer);
    std::wstring caption(static_cast<size_t>(GetWindowTextLengthW(dialog)), L'\0');
    caption.resize(static_cast<size_t>(GetWindowTextW(dialog, caption.data(), static_cast<int>(caption.size()) + 1)));
    TheEditor().events.Emit("dialog " + WideToUtf8String(caption));
}

// English is all that the editor has, so the template's texts stay as they are.
void LocalizeDialog(LanguageResources resources, HWND dialog, int templateId)
{
    ObjectOf(resources);
    if (!IsWindow(dialog))
        Fault("HostLangLocalizeDialog was given something that is no window");
    if (templateId <= 0 || templateId > 0xFFFF)
        Fault("HostLangLocalizeDialog was given the template " + std::to_string(templateId));
    SetTimer(dialog, CaptionTimer, USER_TIMER_MINIMUM, EmitCaption);
}

// The editor's own font is made for 96 dots per inch.
void ScaleUiFontForDpi(LOGFONTW* font)
{
    if (!font)
        Fault("HostLangScaleForDpi was given no font");
    GetObjectW(UiFont(), sizeof(*font), font);
    font->lfHeight = MulDiv(font->lfHeight, GetScreenDpi(), 96);
}
} // namespace

void ServeLanguage(HostTables& tables)
{
    tables.Serve(HostLangLoad, "HostLangLoad", Give<LanguageResources>);
    tables.Serve(HostLangRelease, "HostLangRelease", Release);
    tables.Serve(HostLangGetCurrentId, "HostLangGetCurrentId",
                 []() -> int { return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US); });
    tables.Serve(HostLangSwitch, "HostLangSwitch", [](LanguageResources resources, int) { ObjectOf(resources); });
    tables.Serve(HostLangLoadString, "HostLangLoadString", LoadText);
    tables.Serve(HostLangGetUILanguage, "HostLangGetUILanguage", TellFact<&EditorFacts::language>);
    tables.Serve(HostLangLocalizeDialog, "HostLangLocalizeDialog", LocalizeDialog);
    tables.Serve(HostLangScaleForDpi, "HostLangScaleForDpi", ScaleUiFontForDpi);
}
} // namespace sandbox
