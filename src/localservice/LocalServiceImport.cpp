#include "localservice/LocalServiceImport.h"

#include "base/Text.h"

namespace
{
template <typename Export, typename... Texts>
int CallForDomain(Export member, const std::wstring& domain, const Texts&... texts)
{
    return CallExport(g_pLocalServiceImport, member, WideToUtf8String(domain).c_str(), texts.c_str()...);
}
} // namespace

void CreateLocalServiceImport()
{
    if (!g_pLocalServiceImport)
        g_pLocalServiceImport.Set(std::make_shared<LocalService_Import>());
}

int ModifyDocVersionCall(const std::wstring& domain, const std::string& token, const std::string& json)
{
    return CallForDomain(&LocalService_Import::KLS_ModifyDocVersion, domain, token, json);
}

int AddUpdateNotificationDocCall(const std::wstring& domain, const std::string& token, const std::string& docId,
                                 const std::string& versionId)
{
    return CallForDomain(&LocalService_Import::KLS_AddUpdateNotificationDoc, domain, token, docId, versionId);
}

int DelUpdateNotificationDocCall(const std::wstring& domain, const std::string& token, const std::string& docId,
                                 const std::string& versionId)
{
    return CallForDomain(&LocalService_Import::KLS_DelUpdateNotificationDoc, domain, token, docId, versionId);
}
