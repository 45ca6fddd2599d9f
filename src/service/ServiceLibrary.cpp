#include "service/ServiceLibrary.h"

#include "base/TraceLog.h"
#include "localservice/KVTSDKImport.h"
#include "win/ScopeGuard.h"

VTLPlatform* GetPlatform(const char* operation)
{
    const std::shared_ptr<KVTSDK_Import> library = g_pKVTSDKImport.Get();
    if (!library || !library->IsLoaded())
        return nullptr;

    const auto getPlatform = library->KVT_GetVTLPlatform;
    VTLPlatform* const platform = getPlatform ? getPlatform() : nullptr;
    if (!platform && operation)
        TraceLogA("%s End: VTLPlatform::GetInstance nullptr", operation);
    return platform;
}

std::optional<std::string> TakeLibraryText(char* text)
{
    const ScopeGuard release([&] { ReleaseKVTString(text); });
    return text ? std::optional<std::string>(text) : std::nullopt;
}

std::optional<std::wstring> TakeLibraryText(wchar_t* text)
{
    const ScopeGuard release([&] { ReleaseKVTWideString(text); });
    return text ? std::optional<std::wstring>(text) : std::nullopt;
}
