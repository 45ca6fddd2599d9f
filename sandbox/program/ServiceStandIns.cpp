#include "sandbox/program/ServiceStandIns.h"

#include "sandbox/editor/Editor.h"

#include <atomic>
#include <memory>

namespace sandbox
{
namespace
{
ServiceStandIns* g_standIns = nullptr;

// The JSON as it was sent, without the line end that ends it.
std::string OperationEvent(std::string json)
{
    if (json.ends_with('\n'))
        json.pop_back();
    return "operation " + json;
}
} // namespace

ServiceStandIns::ServiceStandIns(std::unique_ptr<WebServer> server)
    : site(std::move(server)), account(site.Address(), site.Library()), browser(site.Library())
{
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
    localService.Control().SetSendListener(nullptr);
    site.Library().SetVersionListener(nullptr);
    g_standIns = nullptr;
}

void ServiceStandIns::CheckNothingIsLeft() const
{
    if (const size_t left = site.Library().OutstandingTexts())
        Fault("the plug-in did not give back " + std::to_string(left) + " texts of the service library");
    if (const size_t left = localService.Control().OutstandingRecords())
        Fault("the plug-in did not give back " + std::to_string(left) + " records of the local service library");
}

ServiceStandIns& TheServiceStandIns()
{
    if (!g_standIns)
        Fault("the stand-in services were called after their end");
    return *g_standIns;
}
} // namespace sandbox
