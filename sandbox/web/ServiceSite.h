#pragma once

#include "sandbox/common/LibraryEnd.h"
#include "sandbox/kvtsdk/ServiceControl.h"
#include "sandbox/web/WebServer.h"
#include "win/Handle.h"

class VTLPlatform;
class VTLServer;

namespace sandbox
{
// The whole service at one address: the web server, and the stand-in KVTSDK.dll from the executable's folder. It
// keeps that loaded until the plug-in has loaded it too; then it lets go, so that the plug-in's FreeLibrary really
// unmaps it, and the library reports as it goes how many of its texts were not given back.
class ServiceSite
{
public:
    static constexpr char AboutConfigPath[] = "/vtlapi/v1/server/ad-config";
    static constexpr wchar_t LibraryFileName[] = L"KVTSDK.dll";

    explicit ServiceSite(std::unique_ptr<WebServer> server);
    ServiceSite(const ServiceSite&) = delete;
    ServiceSite& operator=(const ServiceSite&) = delete;
    ~ServiceSite();

    // Has the library set its server up, as the account plug-in does when it starts.
    void SetUpServer() const;

    // The library's server as Veltra finds it by its domain: null until it is set up.
    VTLServer* Server() const;

    // A download of the service's: only a request with the user's current token gets it, as the plug-in appends
    // that to the link. Once the library is gone, nobody does.
    void ServeDownload(const std::string& path, WebResponse response) const;

    const std::wstring& Address() const { return m_web->Address(); }
    WebServer& Web() const { return *m_web; }

    // A fault once the library is gone.
    ServiceControl& Library() const;

    // Null once the library is gone.
    static ServiceControl* LoadedLibrary();

    void LetGoOfLibrary();

    // The texts that were not given back: those that the library reported at its end, once it is gone.
    size_t OutstandingTexts() const;

private:
    static VTLPlatform* Platform();

    UniqueModule m_library;
    std::unique_ptr<WebServer> m_web; // stops before the library goes, since its downloads ask the library
    LibraryEnd m_end;
};
} // namespace sandbox
