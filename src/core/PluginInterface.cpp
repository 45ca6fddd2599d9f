#include "core/PluginInterface.h"

#include "base/TraceLog.h"
#include "core/VeltraApp.h"

#include <algorithm>

void CPluginInterface::Register(IVTL_DocEventHandler* handler)
{
    const std::scoped_lock lock(m_mutex);
    m_handlers.push_back(handler);
}

std::vector<IVTL_DocEventHandler*> CPluginInterface::Handlers() const
{
    const std::scoped_lock lock(m_mutex);
    return m_handlers;
}

template <typename Question>
bool CPluginInterface::AnyHandler(Question question) const
{
    return std::ranges::any_of(Handlers(), [&](auto* handler) { return question(*handler); });
}

void CPluginInterface::OnInitKvtsdkResult(const std::wstring& domain, InitKind kind, InitResult result) const
{
    const std::vector<IVTL_DocEventHandler*> handlers = Handlers();
    for (IVTL_DocEventHandler* handler : handlers)
        handler->OnInitKvtsdkResult(domain.c_str(), kind, -1, result);
    TraceLogA("%s OnInitKvtsdkResult Size = [%d], lpcwDomain = [%s]",
              kind == InitKind::LocalService ? "Connect Local Service" : "KVTSDK", handlers.size(), domain);
}

void CPluginInterface::OnBrowserCommand(const wchar_t* category, const wchar_t* command, const wchar_t* argument) const
{
    for (IVTL_DocEventHandler* handler : Handlers())
        handler->OnBrowserCommand(category, command, argument);
}

bool CPluginInterface::DispatchToFirstHandler(void* request, int* result) const
{
    return AnyHandler([&](auto& handler) { return handler.HandleRequest(request, result); });
}

bool CPluginInterface::QueryFirstHandler(Document doc) const
{
    return AnyHandler([&](auto& handler) { return handler.IsDocHandled(doc); });
}

bool CPluginInterface::OnUploadDocInfo(Document doc, ByteString docInfoJson) const
{
    return AnyHandler([&](auto& handler) { return handler.OnUploadDocInfo(doc, docInfoJson, 0); });
}

bool CPluginInterface::GetDocSavePath(Document doc, WideString* path) const
{
    return AnyHandler([&](auto& handler) { return handler.GetDocSavePath(doc, path); });
}

bool CPluginInterface::IsCommandEnabled(Document doc) const
{
    return AnyHandler([&](auto& handler) { return handler.IsCommandEnabled(doc); });
}

bool CPluginInterface::CanCloneDoc(Document doc) const
{
    return !AnyHandler([&](auto& handler) { return !handler.CanCloneDoc(doc); });
}

int RegisterDocEventHandlerEntry(IVTL_DocEventHandler* handler)
{
    // A null handler would answer nothing, and its caller would believe that it was registered.
    if (!handler || !theApp.m_pPluginInterface)
        return FALSE;
    theApp.m_pPluginInterface->Register(handler);
    return TRUE;
}
