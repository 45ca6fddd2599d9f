#include "tracking/OpenDocuments.h"

#include "core/VeltraApp.h"

#include <algorithm>

bool IsDocumentListed(Document doc)
{
    return std::ranges::find(theApp.m_openDocs, doc, &TrackedDocRecord::doc) != theApp.m_openDocs.end();
}

void ForgetDocumentSaved(Document doc)
{
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.saved = false;
    theApp.SetDocRecord(record);
}

bool IsDocumentSavedSince(Document doc)
{
    return IsDocumentListed(doc) && theApp.GetDocRecord(doc).saved;
}
