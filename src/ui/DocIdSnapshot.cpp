#include "ui/DocIdSnapshot.h"

#include "base/HostStrings.h"
#include "core/VeltraApp.h"
#include "tracking/TrackingIdEntries.h"

DocIdSnapshot::DocIdSnapshot(const TrackedDocRecord& record)
    : m_tracked(record.tracked), m_cAppID(record.cAppID), m_docId(record.docId), m_docIdUrl(record.docIdUrl),
      m_versionId(record.versionId), m_versionIdUrl(record.versionIdUrl), m_prevDocIdUrl(record.prevDocIdUrl),
      m_prevVersionIdUrl(record.prevVersionIdUrl), m_domain(record.domain), m_endPoint(record.endPoint),
      m_filePath(record.filePath), m_fileName(record.fileName)
{
}

void DocIdSnapshot::PutBack(Document doc) const
{
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.tracked = m_tracked;
    record.cAppID = m_cAppID;
    record.docId = m_docId;
    record.docIdUrl = m_docIdUrl;
    record.versionId = m_versionId;
    record.versionIdUrl = m_versionIdUrl;
    record.prevDocIdUrl = m_prevDocIdUrl;
    record.prevVersionIdUrl = m_prevVersionIdUrl;
    record.domain = m_domain;
    record.endPoint = m_endPoint;
    record.filePath = m_filePath;
    record.fileName = m_fileName;
    theApp.SetDocRecord(record);
    WriteIdsIntoDocument(doc, m_docIdUrl, m_versionIdUrl);
}

bool DocIdSnapshot::IsReplacedIn(const TrackedDocRecord& record) const
{
    return record.docIdUrl != m_docIdUrl || record.versionIdUrl != m_versionIdUrl;
}

void WriteIdsIntoDocument(Document doc, const std::wstring& docIdUrl, const std::wstring& versionIdUrl)
{
    const CHostByteString docId(WideToHostBytes(docIdUrl));
    SetDocIdFromURL(doc, docId.Get(), 0);
    const CHostByteString versionId(WideToHostBytes(versionIdUrl));
    SetVersionIdFromURL(doc, versionId.Get());
}
