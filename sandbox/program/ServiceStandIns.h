#pragma once

#include "sandbox/account/AccountPlugin.h"
#include "sandbox/browser/BrowserPlugin.h"
#include "sandbox/localservice/LocalServiceLibrary.h"
#include "sandbox/rights/RightsPlugin.h"
#include "sandbox/web/ServiceSite.h"

namespace sandbox
{
// What the editor program runs beside the plug-in: the service with its library, the account, browser and rights
// plug-ins,
// and the local service, whose sends become events "operation JSON". A process has one at a time, made after the
// editor and before the plug-in is loaded; the script's commands reach it.
class ServiceStandIns
{
public:
    explicit ServiceStandIns(std::unique_ptr<WebServer> server);
    ServiceStandIns(const ServiceStandIns&) = delete;
    ServiceStandIns& operator=(const ServiceStandIns&) = delete;
    ~ServiceStandIns();

    // Once the plug-in has loaded both service libraries, they live as long as it holds them.
    void LetGoOfLibraries();

    // Once the plug-in has unloaded: the held calls go on, as late answers do, and this waits, taking messages
    // meanwhile, until the work that the plug-in left running has ended and its code has left the process. A fault
    // when that takes too long.
    void LetLateWorkEnd() const;

    // A fault when the unloaded plug-in kept a text of the service library or a record of the local service, or when a
    // library that it loaded is still in the process.
    void CheckNothingIsLeft() const;

    ServiceSite site;
    // Another port of the service's host, which is another site: it serves every file that the service serves, to
    // anybody.
    std::unique_ptr<WebServer> otherPort;
    AccountPlugin account;
    BrowserPlugin browser;
    RightsPlugin rights;
    LocalServiceLibrary localService;

private:
    bool m_librariesLetGo = false; // the plug-in alone holds the service libraries
};

ServiceStandIns& TheServiceStandIns();
} // namespace sandbox
