// Reading the tracking ids that a PDF carries, also from the inner PDF of a rights-management wrapper.
#pragma once

#include "sdk/HostDocument.h"
#include "tracking/TrackedDocRecord.h"

#include <string>

// Fills the record's ids when the PDF carries some, and leaves it alone otherwise; nothing for null.
void ReadTrackingIds(PdfDocument pdf, TrackedDocRecord& record);

// The inner PDF fills the first `payloadSize` bytes of the wrapper file. Its ids are read only when its encryption
// is one of the rights-management filters.
void ReadFileTrackingIds(const std::wstring& filePath, int payloadSize, TrackedDocRecord& record);
