#include "service/ServiceEntries.h"

#include "base/HostStrings.h"
#include "base/Text.h"
#include "service/VTLServerManager.h"
#include "service/VeltraServerManager.h"

namespace
{
template <typename String, typename Text>
int AnswerWhenFound(String* out, const std::optional<Text>& text)
{
    if (text)
        Answer(out, *text);
    return text.has_value();
}
} // namespace

int GetAppDocPermissionEntry(Document doc, ByteString kind)
{
    return CVTLServerManager::GetAppeDocPermission(doc, TextOf(kind));
}

void SetAppDocPermissionEntry(const wchar_t* domain, WideString docId)
{
    CVTLServerManager::SetAppDocPermission(TextOrEmpty(domain), TextOf(docId));
}

int GetWebServiceURLEntry(const wchar_t* domain, ByteString key, WideString* address)
{
    return AnswerWhenFound(address, CVeltraServerManager::GetWebServiceURLByDomain(TextOrEmpty(domain), TextOf(key)));
}

int GetDocOwnerIDEntry(const wchar_t* domain, ByteString docId, ByteString* ownerId)
{
    return AnswerWhenFound(ownerId, CVeltraServerManager::GetDocOwnerID(TextOrEmpty(domain), TextOf(docId)));
}
