// The stand-in VeltraService.dll, which installs and starts the local service. It holds no state of its own: it works
// through the back door of the LocalService.dll that the process has loaded, which also notes its calls.
#include "sandbox/localservice/LocalServiceControl.h"
#include "sdk/LocalService.h"
#include "win/Module.h"

#include <type_traits>

namespace sandbox
{
namespace
{
// What an entry gives when there is no local service library to work through.
constexpr int NoLibrary = -1;

LocalServiceControl* FindLocalService()
{
    const auto getControl =
        FindExport<LocalServiceControl*()>(GetModuleHandleW(L"LocalService.dll"), "GetLocalServiceControl");
    return getControl ? getControl() : nullptr;
}

int StartLocalService(int mode, int reserved)
{
    LocalServiceControl* const service = FindLocalService();
    return service ? service->ServicePluginStart(mode, reserved) : NoLibrary;
}

int StopLocalService()
{
    LocalServiceControl* const service = FindLocalService();
    return service ? service->ServicePluginStop() : NoLibrary;
}
} // namespace

extern "C" int KLS_PlugInMain(ServicePluginTable* entries)
{
    entries->startService = StartLocalService;
    entries->stopService = StopLocalService;
    return 0;
}

static_assert(std::is_same_v<decltype(KLS_PlugInMain), ServicePluginApi::KLS_PlugInMain>);
} // namespace sandbox
