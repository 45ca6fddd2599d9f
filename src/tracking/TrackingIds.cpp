#include "tracking/TrackingIds.h"

#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/HostStrings.h"
#include "base/ImportedTable.h"
#include "base/Text.h"
#include "core/VeltraApp.h"
#include "sdk/HostApp.h"
#include "sdk/HostTrackingIds.h"
#include "service/VeltraServerManager.h"
#include "tracking/HostHandles.h"

#include <objbase.h>

#include <array>

namespace
{
constexpr int GuidTextCapacity = 260;

std::wstring AppendIdPath(const std::wstring& domain, const wchar_t* separator, const std::wstring& id)
{
    return domain.empty() ? id : domain + separator + id;
}

// The document-id service needs the file to exist. One that is there already is never truncated.
void MakeDocIdFile(const std::wstring& path)
{
    if (!PathExists(path))
    {
        const UniqueKernelHandle created(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
}

void TellRightsPlugin(Document doc)
{
    if (theApp.m_pADInterface)
        RightsOnNewTrackingIds(theApp.m_pADInterface->Handle(), doc, 0);
}
} // namespace

std::wstring NewGuidString()
{
    GUID guid{};
    std::array<wchar_t, GuidTextCapacity> text{};
    if (FAILED(CoCreateGuid(&guid)) || StringFromGUID2(guid, text.data(), GuidTextCapacity) == 0)
        return {};
    return text.data();
}

std::wstring AppendDocIdPath(const std::wstring& domain, const std::wstring& id)
{
    return AppendIdPath(domain, DocIdSeparator, id);
}

std::wstring AppendVersionIdPath(const std::wstring& domain, const std::wstring& id)
{
    return AppendIdPath(domain, VersionIdSeparator, id);
}

std::wstring GetActiveDocDomain()
{
    const std::wstring domain = theApp.GetDocRecord(HostAppGetActiveDocument()).domain;
    return domain.empty() ? CVeltraServerManager::GetCurrentDomain() : domain;
}

std::string MakeCurrentDomainPath(std::string_view suffix)
{
    return WideToMultiByteString(CVeltraServerManager::GetCurrentDomain()) + std::string(suffix);
}

std::string GetDocIdFileId()
{
    const std::wstring path = GetDocIdFilePath();
    MakeDocIdFile(path);
    CHostByteString id, check, pathText;
    Answer(pathText.Out(), path);
    HostDocIdFileSetPath(pathText.Get());
    const bool given = HostDocIdFileGetId(id.Out(), 0, check.Out(), 1) >= 0 || HostDocIdFileCheck(check.Get()) >= 0;
    return given ? id.Text() : std::string();
}

void WriteDocTrackingInfo(Document doc, const TrackingIdsToWrite& ids)
{
    const PdfDocument pdf = doc ? HostDocGetPdfDocument(doc) : nullptr;
    const UniqueTrackingIds store(pdf ? HostTrackIdOpen(pdf) : nullptr);
    if (!store)
        return;

    const std::string domain = WideToUtf8String(ids.domain.empty() ? GetActiveDocDomain() : ids.domain);
    HostTrackIdSetDomain(store.Get(), domain.c_str());
    const CHostByteString second;
    if (ids.docId)
        HostTrackIdSet(store.Get(), TrackingIdKind::DocumentId, CHostByteString(*ids.docId).Get(), second.Get());
    if (ids.versionId)
        HostTrackIdSet(store.Get(), TrackingIdKind::VersionId, CHostByteString(*ids.versionId).Get(), second.Get());
    if (ids.newDocument)
    {
        HostTrackIdMarkNew(store.Get());
        TellRightsPlugin(doc);
    }
    HostTrackIdCommit(store.Get(), 0);
}
