// The entries of the published table that ask the service (sdk/VeltraTable.h).
#pragma once

#include "sdk/HostDocument.h"
#include "sdk/HostStrings.h"

int GetAppDocPermissionEntry(Document doc, ByteString kind);
void SetAppDocPermissionEntry(const wchar_t* domain, WideString docId);
int GetWebServiceURLEntry(const wchar_t* domain, ByteString key, WideString* address);
int GetDocOwnerIDEntry(const wchar_t* domain, ByteString docId, ByteString* ownerId);
