// The open-document list as the document events see it. For the user-interface thread.
#pragma once

#include "sdk/HostDocument.h"

// Whether the document's record is still listed. After a wait that pumped messages the document may have closed, and
// its handle must not reach the host again.
bool IsDocumentListed(Document doc);
