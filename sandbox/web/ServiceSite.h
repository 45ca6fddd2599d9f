#pragma once

#include "sandbox/kvtsdk/ServiceControl.h"
#include "sandbox/web/WebServer.h"
#include "win/Handle.h"

class VTLPlatform;
class VTLServer;

namespace sandbox
{
// The whole service at one address: the web server, and the stand-in KVTSDK.dll from the executable's folder. It
// keeps that loaded, so that the library's texts can be counted after the plug-in has let go of it.
class ServiceSite
{
public:
    static constexpr char AboutConfigPath[] = "/vtlapi/v1/server/ad-config";

    explicit ServiceSite(std::unique_ptr<WebServer> server);

    // Has the library set its server up, as the account plug-in does when it starts.
    void SetUpServer() const;

    // The library's server as Veltra finds it by its domain: null until it is set up.
    VTLServer* Server() const;

    // A download of the service's: only a request with the user's current token gets it, as the plug-in appends
    // that to the link.
    void ServeDownload(const std::string& path, WebResponse response) const;

    const std::wstring& Address() const { return m_web->Address(); }
    WebServer& Web() const { return *m_web; }
    ServiceControl& Library() const { return *m_control; }

private:
    VTLPlatform* Platform() const;

    UniqueModule m_library;
    std::unique_ptr<WebServer> m_web; // stops before the library goes, since its downloads ask the library
    ServiceControl* m_control;
};
} // namespace sandbox
