#include "sandbox/program/ServiceStandIns.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "win/WinHttpUrl.h"

#include <atomic>
#include <memory>
#include <vector>

namespace sandbox
{
namespace
{
ServiceStandIns* g_standIns = nullptr;

constexpr std::uint16_t OtherPort = 8081;

// Work that the plug-in left running ends once its held calls go on; a download that waits for a silent server
// gives up after 15 s.
constexpr ULONGLONG LateWorkLimitMs = 30'000;
constexpr DWORD LatePollMs = 10;

// The service plug-in, which only the plug-in loads.
constexpr wchar_t ServicePluginFileName[] = L"VeltraService.dll";

// The JSON as it was sent, without the line end that ends it.
std::string OperationEvent(std::string json)
{
    if (json.ends_with('\n'))
        json.pop_back();
    return "operation " + json;
}
} // namespace

ServiceStandIns::ServiceStandIns(std::unique_ptr<WebServer> server)
    : site(std::move(server)),
      otherPort(WebServer::Start(WideToUtf8String(WinHttpUrl(site.Address()).GetHostName()), OtherPort)),
      account(site.Address(), site.Library()), browser(site.Library())
{
    if (!otherPort)
        Fault("the service's host cannot listen on its other port");
    if (std::exchange(g_standIns, this))
        Fault("there are stand-in services already");
    site.SetUpServer();
    // Refusals are counted, so that a script can wait for the one that makes the plug-in give up on its sends.
    // The service hands a copy of the listener to each send.
    localService.Control().SetSendListener(
        [refusals = std::make_shared<std::atomic<int>>(0)](const std::string&, const std::string& json, bool taken) {
            TheEditor().events.Emit(taken ? OperationEvent(json) : "send refused " + std::to_string(++*refusals));
        });
    site.Library().SetVersionListener([](const std::string& event) { TheEditor().events.Emit(event); });
}

ServiceStandIns::~ServiceStandIns()
{
    if (LocalServiceControl* const control = localService.Loaded())
        control->SetSendListener(nullptr);
    if (ServiceControl* const control = ServiceSite::LoadedLibrary())
        control->SetVersionListener(nullptr);
    g_standIns = nullptr;
}

void ServiceStandIns::LetGoOfLibraries()
{
    site.LetGoOfLibrary();
    localService.LetGo();
    m_librariesLetGo = true;
}

void ServiceStandIns::LetLateWorkEnd() const
{
    if (ServiceControl* const control = ServiceSite::LoadedLibrary())
        control->ReleaseHolds();
    if (LocalServiceControl* const control = localService.Loaded())
        control->ReleaseHolds();

    const auto ended = [this] {
        ServiceControl* const service = ServiceSite::LoadedLibrary();
        LocalServiceControl* const local = localService.Loaded();
        return !GetModuleHandleW(L"Veltra.dll") && (!service || service->WaitingCalls("") == 0) &&
               (!local || local->WaitingCalls("") == 0);
    };
    for (const ULONGLONG end = GetTickCount64() + LateWorkLimitMs; !ended();)
    {
        if (GetTickCount64() > end)
            Fault("the plug-in's work went on, or its code stayed loaded, long after its unload");
        MsgWaitForMultipleObjects(0, nullptr, FALSE, LatePollMs, QS_ALLINPUT);
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageW(&message);
    }
}

void ServiceStandIns::CheckNothingIsLeft() const
{
    // A library that stayed mapped would let a late call of the plug-in's return into it, however early it was freed.
    std::vector<const wchar_t*> freed = {ServicePluginFileName};
    if (m_librariesLetGo)
        freed.insert(freed.end(), {ServiceSite::LibraryFileName, LocalServiceLibrary::FileName});
    for (const wchar_t* const library : freed)
    {
        if (GetModuleHandleW(library))
            Fault(WideToUtf8String(library) + " stayed loaded after the plug-in had freed it");
    }
    if (const size_t left = site.OutstandingTexts())
        Fault("the plug-in did not give back " + std::to_string(left) + " texts of the service library");
    if (const size_t left = localService.OutstandingRecords())
        Fault("the plug-in did not give back " + std::to_string(left) + " records of the local service library");
}

ServiceStandIns& TheServiceStandIns()
{
    if (!g_standIns)
        Fault("the stand-in services were called after their end");
    return *g_standIns;
}
} // namespace sandbox
