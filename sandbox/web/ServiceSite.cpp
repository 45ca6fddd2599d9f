#include "sandbox/web/ServiceSite.h"

#include "base/Json.h"
#include "sandbox/common/Fault.h"
#include "sdk/ServiceClient.h"
#include "win/Module.h"

namespace sandbox
{
ServiceSite::ServiceSite(std::unique_ptr<WebServer> server)
    : m_library(LoadLibraryW((GetExecutableFolder() + L"\\KVTSDK.dll").c_str())), m_web(std::move(server))
{
    const auto getControl = FindExport<ServiceControl*()>(m_library.Get(), "GetServiceControl");
    if (!m_web)
        Fault("the service's web server cannot listen on a loopback address; is its port taken?");
    if (!getControl)
        Fault("the stand-in KVTSDK.dll is missing");
    m_control = getControl();
    m_control->SetAddress(Address());

    // The page is switched off, so that it does not come up in the middle of a script.
    Json::Value config;
    config["data"]["vtlAboutUrl"] = JsonString(Address() + L"/about?al=%s&cv=%s&an=%s&av=%s&w=600&h=400");
    config["data"]["vtlAboutSwitch"] = "0";
    m_web->Serve(AboutConfigPath, WebResponse::Ok(WriteCompactJson(config)));
}

void ServiceSite::ServeDownload(const std::string& path, WebResponse response) const
{
    response.token = [control = m_control] { return control->CurrentToken(); };
    m_web->Serve(path, std::move(response));
}

void ServiceSite::SetUpServer() const
{
    wchar_t* domain = nullptr;
    Platform()->InitServer(Address().c_str(), {}, &domain);
    FindExport<ServiceClientApi::KVT_ReleaseLPWSTR>(m_library.Get(), "KVT_ReleaseLPWSTR")(domain);
}

VTLServer* ServiceSite::Server() const
{
    return Platform()->FindVTLServerByDomain(Address().c_str());
}

VTLPlatform* ServiceSite::Platform() const
{
    return FindExport<ServiceClientApi::KVT_GetVTLPlatform>(m_library.Get(), "KVT_GetVTLPlatform")();
}
} // namespace sandbox
