#include "win/ModuleState.h"

#include "win/Handle.h"
#include "win/Module.h"

namespace
{
using UniqueActivationContext = UniqueHandle<HANDLE, ReleaseActCtx>;

UniqueActivationContext LoadManifest()
{
    const std::wstring path = GetModulePath(ThisModule());
    ACTCTXW request{};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = path.c_str();
    request.lpResourceName = ISOLATIONAWARE_MANIFEST_RESOURCE_ID;
    request.hModule = ThisModule();
    return UniqueActivationContext(CreateActCtxW(&request));
}
} // namespace

ModuleState::ModuleState()
{
    static const UniqueActivationContext context = LoadManifest();
    m_active = context && ActivateActCtx(context.Get(), &m_cookie);
}

ModuleState::~ModuleState()
{
    if (m_active)
        DeactivateActCtx(0, m_cookie);
}
