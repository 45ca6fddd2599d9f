#include "tracking/TrackingIdEntries.h"

#include "base/HostStrings.h"
#include "base/Text.h"
#include "core/VeltraApp.h"
#include "service/MethodManager.h"
#include "tracking/HostHandles.h"
#include "tracking/TrackingIds.h"

#include <algorithm>
#include <tuple>

namespace
{
constexpr char DocIdSeparatorText[] = "/cDocID/";
constexpr char VersionIdSeparatorText[] = "/cVersionID/";

using PathJoin = std::wstring (*)(const std::wstring& domain, const std::wstring& id);

// The store of a PDF that carries ids, or none.
UniqueTrackingIds OpenTrackedStore(PdfDocument pdf)
{
    UniqueTrackingIds store(pdf ? HostTrackIdOpen(pdf) : nullptr);
    if (store && !HostTrackIdIsTracked(store.Get()))
        store.Reset();
    return store;
}

PdfDocument PdfOf(Document doc)
{
    return doc ? HostDocGetPdfDocument(doc) : nullptr;
}

std::wstring StoredDomain(TrackingIds store)
{
    return MultiByteToWideString(AskBytes(HostTrackIdGetDomain, store));
}

void AnswerIdUrl(PdfDocument pdf, TrackingIdKind kind, PathJoin join, ByteString* out)
{
    const UniqueTrackingIds store = OpenTrackedStore(pdf);
    if (!store)
        return;
    CHostByteString id, second;
    HostTrackIdGet(store.Get(), kind, id.Out(), second.Out());
    Answer(out, join(StoredDomain(store.Get()), MultiByteToWideString(id.Text())));
}

// Splits "domain/cDocID/id" at the first separator. Without one, the whole text is the id and the caller's string
// stays as it is. False when the document cannot keep ids.
bool SetIdFromUrl(Document doc, ByteString url, TrackingIdKind kind, const char* separator)
{
    const PdfDocument pdf = PdfOf(doc);
    const UniqueTrackingIds store(pdf ? HostTrackIdOpen(pdf) : nullptr);
    if (!store)
        return false;

    const std::string text = TextOf(url);
    std::string domain, id = text;
    if (const size_t found = text.find(separator); found != std::string::npos)
    {
        domain = text.substr(0, found);
        id = text.substr(found + std::char_traits<char>::length(separator));
        Answer(&url, id);
    }
    HostTrackIdSetDomain(store.Get(), domain.c_str());
    HostTrackIdSet(store.Get(), kind, CHostByteString(id).Get(), CHostByteString().Get());
    HostTrackIdCommit(store.Get(), 0);
    return true;
}

void AnswerCurrentDomainPath(const char* separator, ByteString* out)
{
    Answer(out, MakeCurrentDomainPath(separator) + GetDocIdFileId());
}
} // namespace

void NewTrackingId(ByteString* out)
{
    Answer(out, AppendDocIdPath(GetActiveDocDomain(), NewGuidString()));
}

void GetViewDocIdURL(Document doc, ByteString* out)
{
    GetDocIdURL(PdfOf(doc), out);
}

void GetViewVersionIdURL(Document doc, ByteString* out)
{
    GetVersionIdURL(PdfOf(doc), out);
}

int IsTrackedDocument(Document doc)
{
    return OpenTrackedStore(PdfOf(doc)) ? TRUE : FALSE;
}

void SetDocIdFromURL(Document doc, ByteString url, int updateRecord)
{
    const std::string text = TextOf(url);
    if (!SetIdFromUrl(doc, url, TrackingIdKind::DocumentId, DocIdSeparatorText) || !updateRecord)
        return;

    // The next save registers the document under this URL.
    if (const auto listed = std::ranges::find(theApp.m_openDocs, doc, &TrackedDocRecord::doc);
        listed != theApp.m_openDocs.end())
        listed->pendingDocIdUrl = MultiByteToWideString(text);
}

void SetVersionIdFromURL(Document doc, ByteString url)
{
    std::ignore = SetIdFromUrl(doc, url, TrackingIdKind::VersionId, VersionIdSeparatorText);
}

void GetDocIdURL(PdfDocument pdf, ByteString* out)
{
    AnswerIdUrl(pdf, TrackingIdKind::DocumentId, AppendDocIdPath, out);
}

void GetVersionIdURL(PdfDocument pdf, ByteString* out)
{
    AnswerIdUrl(pdf, TrackingIdKind::VersionId, AppendVersionIdPath, out);
}

void GetDocIdPath(ByteString* out)
{
    AnswerCurrentDomainPath(DocIdSeparatorText, out);
}

void GetVersionIdPath(ByteString* out)
{
    AnswerCurrentDomainPath(VersionIdSeparatorText, out);
}

void GetRecordEndPointEntry(Document doc, ByteString* out)
{
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    if (!doc || !record.tracked)
        return;
    if (!record.domain.empty())
        Answer(out, record.domain);
    else if (const std::wstring endPoint = CMethodManager::GetRecordEndPoint(); !endPoint.empty())
        Answer(out, endPoint);
}

void GetDocRecordEndPointEntry(PdfDocument pdf, ByteString* out)
{
    const UniqueTrackingIds store = OpenTrackedStore(pdf);
    if (!store)
        return;
    const std::wstring domain = StoredDomain(store.Get());
    Answer(out, domain.empty() ? CMethodManager::GetRecordEndPoint() : domain);
}
