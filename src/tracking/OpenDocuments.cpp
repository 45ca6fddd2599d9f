#include "tracking/OpenDocuments.h"

#include "core/VeltraApp.h"

#include <algorithm>

bool IsDocumentListed(Document doc)
{
    return std::ranges::find(theApp.m_openDocs, doc, &TrackedDocRecord::doc) != theApp.m_openDocs.end();
}
