#pragma once

#include "sandbox/common/LibraryEnd.h"
#include "sandbox/kvtsdk/ServiceControl.h"
#include "sandbox/web/WebServer.h"
#include "win/Handle.h"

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
    std::unique_ptr<WebServer> m_web;
    UniqueModule m_library;
    LibraryEnd m_end;
};
} // namespace sandbox
