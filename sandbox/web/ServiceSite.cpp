#include "sandbox/web/ServiceSite.h"

#include "base/Json.h"
#include "sandbox/common/Fault.h"
#include "sdk/ServiceClient.h"
#include "win/Module.h"

namespace sandbox
{
ServiceSite::ServiceSite(std::unique_ptr<WebServer> server)
    : m_library(LoadLibraryW((GetExecutableFolder() + L"\\" + LibraryFileName).c_str())), m_web(std::move(server))
{
    if (!m_web)
        Fault("the service's web server cannot listen on a loopback address; is its port taken?");
    if (!LoadedLibrary())
        Fault("the stand-in KVTSDK.dll is missing");
    Library().SetAddress(Address());

    // The page is switched off, so that it does not come up in the middle of a script.
    Json::Value config;
    config["data"]["vtlAboutUrl"] = JsonString(Address() + L"/about?al=%s&cv=%s&an=%s&av=%s&w=600&h=400");
    config["data"]["vtlAboutSwitch"] = "0";
    m_web->Serve(AboutConfigPath, WebResponse::Ok(WriteCompactJson(config)));
}

ServiceSite::~ServiceSite()
{
    if (ServiceControl* const control = LoadedLibrary())
        control->ReportAtUnload(nullptr);
}

void ServiceSite::ServeDownload(const std::string& path, WebResponse response) const
{
    response.token = [] {
        ServiceControl* const control = LoadedLibrary();
        return control ? control->CurrentToken() : std::string();
    };
    m_web->Serve(path, std::move(response));
}

void ServiceSite::SetUpServer() const
{
    wchar_t* domain = nullptr;
    Platform()->InitServer(Address().c_str(), {}, &domain);
    FindExport<ServiceClientApi::KVT_ReleaseLPWSTR>(GetModuleHandleW(LibraryFileName), "KVT_ReleaseLPWSTR")(domain);
}

ServiceControl& ServiceSite::Library() const
{
    ServiceControl* const control = LoadedLibrary();
    if (!control)
        Fault("the stand-in KVTSDK.dll was used after it was unloaded");
    return *control;
}

ServiceControl* ServiceSite::LoadedLibrary()
{
    const auto getControl = FindExport<ServiceControl*()>(GetModuleHandleW(LibraryFileName), "GetServiceControl");
    return getControl ? getControl() : nullptr;
}

void ServiceSite::LetGoOfLibrary()
{
    Library().ReportAtUnload(&m_end);
    m_library.Reset();
}

size_t ServiceSite::OutstandingTexts() const
{
    ServiceControl* const control = LoadedLibrary();
    return control ? control->OutstandingTexts() : m_end.left.load();
}

VTLServer* ServiceSite::Server() const
{
    return Platform()->FindVTLServerByDomain(Address().c_str());
}

VTLPlatform* ServiceSite::Platform()
{
    return FindExport<ServiceClientApi::KVT_GetVTLPlatform>(GetModuleHandleW(LibraryFileName), "KVT_GetVTLPlatform")();
}
} // namespace sandbox
