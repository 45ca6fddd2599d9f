#pragma once

#include "sandbox/kvtsdk/ServiceControl.h"
#include "sandbox/web/WebServer.h"
#include "win/Handle.h"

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

    const std::wstring& Address() const { return m_web->Address(); }
    WebServer& Web() const { return *m_web; }
    ServiceControl& Library() const { return *m_control; }

private:
    std::unique_ptr<WebServer> m_web;
    UniqueModule m_library;
    ServiceControl* m_control;
};
} // namespace sandbox
