// The open-document list as the document events see it. For the user-interface thread.
#pragma once

#include "sdk/HostDocument.h"

// Whether the document's record is still listed. After a wait that pumped messages the document may have closed, and
// its handle must not reach the host again.
bool IsDocumentListed(Document doc);

// Forgets that the document was saved, so that a command can tell whether its own save then wrote it: the host's save
// answers nothing, and only the document's did-save event marks it saved again.
void ForgetDocumentSaved(Document doc);

// Whether the document is still listed and was saved since `ForgetDocumentSaved`.
bool IsDocumentSavedSince(Document doc);
