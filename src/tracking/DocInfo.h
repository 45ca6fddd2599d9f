// The information of a document that its registration makes a tracked document of its own, and its upload.
#pragma once

#include "tracking/Operations.h"

#include <string>

// On the user-interface thread, before the host writes the file to `targetPath`. Sets the record's path as its
// followSavePath says.
void FillDocRecord(TrackedDocRecord& record, OperationInfo& info, const std::wstring& targetPath);

std::string DocInfoToJson(const OperationInfo& info);

// On the upload thread, with copies made on the user-interface thread: the record is the document's listed one.
UploadResult UploadCDocInfo(const OperationInfo& info, const TrackedDocRecord& record);
