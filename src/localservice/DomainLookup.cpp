#include "localservice/DomainLookup.h"

#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/TraceLog.h"
#include "localservice/KVTSDKImport.h"
#include "localservice/PumpingWait.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostFurniture.h"
#include "service/ClientDescription.h"
#include "service/ServiceLibrary.h"

namespace
{
using UniqueProgress = UniqueHandle<Progress, HostProgressDestroy>;

// The progress dialog's positions at the steps of a look-up.
enum ProgressStep
{
    EventMade = 40,
    ThreadStarted = 60,
    WaitEnded = 80,
    Finished = 100,
};

constexpr int ProgressShown = 20;

// Nothing without a platform; empty when the library knows no such server.
std::optional<std::wstring> FindServerDomain(const std::wstring& hostAddress, bool byHost)
{
    VTLPlatform* const platform = GetPlatform();
    if (!platform)
    {
        TraceLogA("CTrackerWnd::GetDomainSync End: VTLPlatform::GetInstance nullptr");
        return std::nullopt;
    }

    TraceLogA("CTrackerWnd::GetDomainSync FindVTLServerByDomain HostURL=[%s]", hostAddress);
    VTLServer* const server = byHost ? platform->FindVTLServerByHost(hostAddress.c_str())
                                     : platform->FindVTLServerByDomain(hostAddress.c_str());
    if (!server)
        return L"";

    wchar_t* text = nullptr;
    server->GetDomain(&text);
    const std::wstring domain = TakeLibraryText(text).value_or(L"");
    TraceLogA("CTrackerWnd::GetDomainSync FindVTLServerByDomain Domain=[%s]", domain);
    return domain;
}

// The look-up thread.
std::wstring GetDomainRoutine(const std::wstring& hostAddress)
{
    const ServerSetUpResult setUp = SetUpServerDomain(hostAddress);
    switch (setUp.outcome)
    {
    case ServerSetUp::NoLibrary:
        TraceLogA("CTrackerWnd::GetDomainRoutine End: pTrackerWnd nullptr");
        break;
    case ServerSetUp::NoPlatform:
        TraceLogA("CTrackerWnd::GetDomainRoutine End: VTLPlatform::GetInstance() nullptr");
        break;
    case ServerSetUp::NoServer:
        TraceLogA("CTrackerWnd::GetDomainRoutine End: FindVTLServerByDomain nullptr");
        break;
    case ServerSetUp::Found:
        break;
    }
    TraceLogA("CTrackerWnd::SetEventForGetDomain Domain=[%s]", setUp.domain);
    if (setUp.outcome == ServerSetUp::Found)
        TraceLogA("CTrackerWnd::GetDomainRoutine End");
    return setUp.domain;
}

PumpingWaitEnd WaitEventForGetDomain(HANDLE event)
{
    if (!event)
        return PumpingWaitEnd::Done;
    const PumpingWaitEnd end = WaitPumpingMessages(event);
    switch (end)
    {
    case PumpingWaitEnd::Done:
        TraceLogA("WaitEventForGetDomain WAIT_OBJECT_0");
        break;
    case PumpingWaitEnd::TimedOut:
        TraceLogA("WaitEventForGetDomain WAIT_TIMEOUT");
        break;
    case PumpingWaitEnd::Quit:
        TraceLogA("WaitEventForGetDomain PostThreadMessage WM_QUIT");
        break;
    case PumpingWaitEnd::Failed:
        TraceLogA("WaitEventForGetDomain WAIT_FAILED");
        break;
    }
    TraceLogA("WaitEventForGetDomain CloseHandle");
    return end;
}
} // namespace

ServerSetUpResult SetUpServerDomain(const std::wstring& hostAddress)
{
    if (!IsServiceLibraryLoaded())
        return {ServerSetUp::NoLibrary};
    VTLPlatform* const platform = GetPlatform();
    if (!platform)
        return {ServerSetUp::NoPlatform};

    // Who asks comes from the host; after the unload the host is not asked, and so neither is the service.
    std::optional<ClientDescription> client;
    if (const HostGate::Pass host; host)
        client = FillClientInfo();
    if (!client)
        return {ServerSetUp::NoServer};
    wchar_t* setUpDomain = nullptr;
    platform->InitServer(hostAddress.c_str(), client->Record(), &setUpDomain);
    const std::optional<std::wstring> domain = TakeLibraryText(setUpDomain);
    VTLServer* const server = domain ? platform->FindVTLServerByDomain(domain->c_str()) : nullptr;
    if (!server)
        return {ServerSetUp::NoServer};

    wchar_t* serverDomain = nullptr;
    server->GetDomain(&serverDomain);
    return {ServerSetUp::Found, TakeLibraryText(serverDomain).value_or(L"")};
}

std::wstring DomainLookup::GetDomainSync(const std::wstring& hostAddress, bool byHost)
{
    if (hostAddress.empty() || !IsServiceLibraryLoaded())
    {
        TraceLogA("CTrackerWnd::GetDomainSync End: wsHostURL is empty");
        return {};
    }

    const std::optional<std::wstring> known = FindServerDomain(hostAddress, byHost);
    if (!known || !known->empty())
        return known.value_or(L"");

    // The text outlives the dialog that shows it.
    const CHostWideString text;
    const UniqueProgress progress(HostProgressCreate(HostAppGetMainFrameWindow(), 0));
    const auto advance = [&](int position) {
        HostProgressSetPos(progress.Get(), position);
        HostProgressPump(progress.Get());
    };
    HostProgressSetRange(progress.Get(), 1, Finished);
    LoadHostString(IDS_SERVER_INITIATING, text.Get());
    HostProgressSetText(progress.Get(), text.Get());
    advance(ProgressShown);

    TraceLogA("CTrackerWnd::GetDomainSync CreateEventForGetDomain");
    advance(EventMade);
    TraceLogA("CTrackerWnd::GetDomainSync CreateGetDomainThread");
    const auto outcome = m_thread.Start([hostAddress] { return GetDomainRoutine(hostAddress); });
    advance(ThreadStarted);
    TraceLogA("CTrackerWnd::GetDomainSync WaitEventForGetDomain");
    const PumpingWaitEnd end = WaitEventForGetDomain(outcome ? outcome->done.Get() : nullptr);
    advance(WaitEnded);
    TraceLogA("CTrackerWnd::GetDomainSync CloseGetDomainThread");
    // Also after a time-out: a domain that the thread still finds is taken. An editor that quits meanwhile leaves the
    // look-up to end on its own, and gets no domain.
    const bool joined = outcome && m_thread.JoinUnlessQuit(end, *outcome);
    HostProgressSetPos(progress.Get(), Finished);
    return joined ? outcome->result : L"";
}
