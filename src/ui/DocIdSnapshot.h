#pragma once

#include "sdk/HostDocument.h"
#include "tracking/TrackedDocRecord.h"

#include <string>

// A document's ids, domain, path and name as they were before a command's save registered it anew. A command that
// keeps the document as it was puts exactly these back, so that its next save writes its own ids, and a document that
// had none gets none.
class DocIdSnapshot
{
public:
    explicit DocIdSnapshot(const TrackedDocRecord& record);

    // Into the document's listed record and into the document.
    void PutBack(Document doc) const;

    // Whether a registration has since given the record ids of its own. It stores them only once the service has them,
    // so this is what tells a command that its save registered the document.
    bool IsReplacedIn(const TrackedDocRecord& record) const;

private:
    bool m_tracked;
    std::wstring m_cAppID;
    std::wstring m_docId;
    std::wstring m_docIdUrl;
    std::wstring m_versionId;
    std::wstring m_versionIdUrl;
    std::wstring m_prevDocIdUrl;
    std::wstring m_prevVersionIdUrl;
    std::wstring m_domain;
    std::wstring m_endPoint;
    std::wstring m_filePath;
    std::wstring m_fileName;
};

// Stores the id texts in the document as they are; empty texts leave it with none.
void WriteIdsIntoDocument(Document doc, const std::wstring& docIdUrl, const std::wstring& versionIdUrl);
