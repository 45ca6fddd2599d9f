#include "localservice/AboutAddress.h"

#include "base/TipReg.h"
#include "base/TraceLog.h"
#include "core/GlobalHandler.h"
#include "localservice/DomainLookup.h"
#include "localservice/TrackerWnd.h"
#include "sdk/HostApp.h"
#include "service/AboutConfig.h"
#include "service/MethodManager.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainApiRecordMap.h"
#include "win/Handle.h"
#include "win/Module.h"

#include <algorithm>
#include <cstring>

namespace
{
// The about page needs the page engine of this version or later.
constexpr int MinPageEngineVersion = 10;

// How long the window's end waits for a request that is still out. The thread needs nothing of the window, and the
// service may not answer at all: it may be setting up a server.
constexpr DWORD RequestEndLimitMs = 5000;

// Modules of screen readers, which the page does not serve.
constexpr const wchar_t* ScreenReaderModules[] = {L"jhook", L"nvdaHelperRemote"};

// The major file version, read from the version resource without running any of the module's code; 0 when unknown.
int GetFileMajorVersion(const wchar_t* module)
{
    const UniqueModule file(LoadLibraryExW(module, nullptr, LOAD_LIBRARY_AS_DATAFILE));
    const std::span<const BYTE> block = FindResourceBytes(file.Get(), VS_VERSION_INFO, RT_VERSION);

    // Three words and the key "VS_VERSION_INFO", then the fixed part at the next double word.
    constexpr size_t Header = 3 * sizeof(WORD) + sizeof(L"VS_VERSION_INFO");
    constexpr size_t FixedPart = (Header + 3) & ~size_t{3};
    VS_FIXEDFILEINFO info{};
    if (block.size() < FixedPart + sizeof(info))
        return 0;
    std::memcpy(&info, block.data() + FixedPart, sizeof(info));
    return info.dwSignature == VS_FFI_SIGNATURE ? HIWORD(info.dwFileVersionMS) : 0;
}

std::wstring RequestAboutUrl(const std::wstring& domain)
{
    // Who asks comes from the host; after the unload the host is not asked, and so neither is the service.
    std::optional<ClientDescription> client;
    std::optional<RequestHeaders> headers;
    if (const HostGate::Pass host; host)
    {
        client = FillClientInfo();
        headers = MakeGetHeaders();
    }
    if (!client)
        return L"";
    const AboutConfig config = RequestAdConfig(domain, *client, *headers);
    return config.wanted ? config.aboutUrl : L"";
}

int GetIeVersion()
{
    TraceLogA("CTrackerWnd::GetIeVersion Begin");
    return GetFileMajorVersion(L"mshtml.dll");
}

bool IsScreenReaderRunning()
{
    for (const wchar_t* module : ScreenReaderModules)
    {
        if (GetModuleHandleW(module))
            return true;
    }
    return false;
}
} // namespace

AboutAddressRequest::~AboutAddressRequest()
{
    End(RequestEndLimitMs);
}

void AboutAddressRequest::End(DWORD limitMs)
{
    m_thread.JoinWithin(std::min(limitMs, RequestEndLimitMs));
}

void AboutAddressRequest::OnRequest()
{
    TraceLogA("CTrackerWnd::DoGetvTLAboutURLMsg Begin");
    if (!CVeltraTipReg().GetCanShowFlag(UserFlag::CanShowAboutDialog))
    {
        TraceLogA("CTrackerWnd::DoGetvTLAboutURLMsg End: CanShowVeltraAboutDialog = 0");
        return;
    }
    if (const int version = GetIeVersion(); version < MinPageEngineVersion)
    {
        TraceLogA("CTrackerWnd::GetIeVersion End: IeVersion = %d", version);
        return;
    }
    if (IsScreenReaderRunning())
    {
        TraceLogA("ScreenReaderRunning");
        return;
    }

    TakeAnswer();
    const std::wstring host = g_pRecordEndPoint ? g_pRecordEndPoint->GetCachedRecordEndPoint() : L"";
    TraceLogA("CTrackerWnd::DoGetvTLAboutURLMsg GetRecordHost=[%s]", host);
    m_domain = CVeltraServerManager::GetDomainByHost(host);

    if (!m_aboutUrl.empty())
    {
        if (!HostExtIsServiceOff())
            PostTrackerMessage(WM_TRACKER_ABOUT_URL_DONE);
    }
    else
    {
        m_pending = m_thread.Start(
            [host, domain = m_domain]() -> Answer {
                if (!domain.empty())
                    return {domain, RequestAboutUrl(domain), true, false};

                const ServerSetUpResult setUp = SetUpServerDomain(host);
                if (setUp.outcome == ServerSetUp::NoPlatform)
                    TraceLogA("CTrackerWnd::GetvTLAboutURLRoutine End: VTLPlatform::GetInstance() nullptr");
                else if (setUp.outcome == ServerSetUp::NoServer)
                    TraceLogA("CTrackerWnd::GetDomainRoutine End: FindVTLServerByDomain nullptr");
                if (setUp.outcome != ServerSetUp::Found)
                    return {};
                return {setUp.domain, RequestAboutUrl(setUp.domain), true, true};
            },
            // An answer that comes after the window went, from a request that it gave up waiting for, asks the host
            // nothing.
            [](const Answer& answer) {
                if (answer.asked && IsTrackerWindowOpen() && !HostExtIsServiceOff())
                    PostTrackerMessage(WM_TRACKER_ABOUT_URL_DONE, 0, answer.domainLookedUp ? 1 : 0);
            });
    }
    TraceLogA("CTrackerWnd::DoGetvTLAboutURLMsg End");
}

void AboutAddressRequest::OnAnswer(bool domainLookedUp)
{
    TakeAnswer();
    if (domainLookedUp && !m_domain.empty())
    {
        DomainApiRecordMap::GetInstance().Update(m_domain, [](DomainApiRecord& record) {
            if (record.initState == InitState::NotInitialised)
                record.initState = InitState::Initialised;
        });
    }
    if (m_aboutUrl.empty())
        return;

    // Not now: a later finish-render event may ask again.
    const HWND mainFrame = HostAppGetMainFrameWindow();
    if (HostAppIsReady() && IsWindowEnabled(mainFrame))
    {
        // A copy: the page's modal loop may bring another answer.
        const std::wstring url = m_aboutUrl;
        CGlobalHandler::GetInstance().ShowvTLAboutDialog(url);
    }
    else
        CGlobalHandler::GetInstance().m_bAboutRequested = false;
}

void AboutAddressRequest::TakeAnswer()
{
    m_thread.Join();
    if (const auto outcome = std::exchange(m_pending, nullptr))
    {
        m_domain = outcome->result.domain;
        m_aboutUrl = outcome->result.aboutUrl;
    }
}
