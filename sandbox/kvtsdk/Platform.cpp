// The stand-in KVTSDK.dll: its platform object and its exports.
#include "sandbox/common/SandboxUser.h"
#include "sandbox/kvtsdk/MemoryServer.h"
#include "win/WinHttpUrl.h"

namespace sandbox
{
namespace
{
class Platform final : public VTLPlatform
{
public:
    Counter counter;

    int InitServer(const wchar_t* hostUrl, const ClientInfo& client, wchar_t** domain) override
    {
        const auto call = With(hostUrl, client.language, client.clientVersion, client.appName, client.appVersion);
        return counter.ServeText("InitServer", call, domain, [&] {
            m_isSetUp = m_isSetUp || IsOurHost(hostUrl);
            return IsOurHost(hostUrl) ? Reply(counter.Address()) : std::nullopt;
        });
    }

    int GetCurrentDomain(wchar_t** domain) override
    {
        return counter.ServeText("GetCurrentDomain", With(), domain,
                                 [&] { return m_isSetUp ? Reply(counter.Address()) : std::nullopt; });
    }

    int GetRecordHostFromConfig(wchar_t** host) override
    {
        return counter.ServeText("GetRecordHostFromConfig", With(), host, [&] { return counter.Address(); });
    }

    int GetRecordHostFromGPO(wchar_t** host, const wchar_t* product, const wchar_t* version,
                             const wchar_t* reserved) override
    {
        return counter.ServeText("GetRecordHostFromGPO", With(product, version, reserved), host,
                                 [] { return Reply(); });
    }

    VTLServer* FindVTLServerByDomain(const wchar_t* domain) override
    {
        if (Noted(domain) == User::SecondServer)
            return FindServer("FindVTLServerByDomain", domain, true, m_second);
        return FindServer("FindVTLServerByDomain", domain, Noted(domain) == counter.Address(), m_server);
    }

    VTLServer* FindVTLServerByHost(const wchar_t* hostUrl) override
    {
        if (IsHostOf(hostUrl, User::SecondServer))
            return FindServer("FindVTLServerByHost", hostUrl, true, m_second);
        return FindServer("FindVTLServerByHost", hostUrl, IsOurHost(hostUrl), m_server);
    }

    void Shutdown() override
    {
        counter.Serve("Shutdown", With(), [] { return true; });
    }

private:
    static bool IsHostOf(const wchar_t* url, const std::string& server)
    {
        return WinHttpUrl(url).GetHostName() == WinHttpUrl(Utf8ToWideString(server)).GetHostName();
    }

    bool IsOurHost(const wchar_t* url) { return IsHostOf(url, counter.Address()); }

    // The second server is known once the first is set up.
    VTLServer* FindServer(const char* operation, const wchar_t* name, bool isOurs, MemoryServer& server)
    {
        return counter.Serve(operation, With(name), [&] { return m_isSetUp && isOurs; }) == 0 ? &server : nullptr;
    }

    MemoryServer m_server{counter};
    MemoryServer m_second{counter, User::SecondServer};
    bool m_isSetUp = false; // under the counter's lock
};

Platform g_platform;
} // namespace

extern "C" VTLPlatform* KVT_GetVTLPlatform()
{
    return g_platform.counter.Serve("KVT_GetVTLPlatform", With(), [] { return true; }) == 0 ? &g_platform : nullptr;
}

extern "C" int KVT_ReleaseLPSTR(char* text)
{
    g_platform.counter.TakeBack(text, sizeof(*text));
    return 0;
}

extern "C" int KVT_ReleaseLPWSTR(wchar_t* text)
{
    g_platform.counter.TakeBack(text, sizeof(*text));
    return 0;
}

extern "C" ServiceControl* GetServiceControl()
{
    return &g_platform.counter;
}
} // namespace sandbox
