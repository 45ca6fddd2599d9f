#pragma once

#include "localservice/ImportDLL.h"
#include "sdk/ServiceClient.h"
#include "win/KeepAlive.h"

#include <memory>

class KVTSDK_Import : public ImportDLL
{
public:
    KVTSDK_Import() : ImportDLL(L"KVTSDK.dll") {}

    IMPORTED_EXPORT(ServiceClientApi, KVT_GetVTLPlatform);
    IMPORTED_EXPORT(ServiceClientApi, KVT_ReleaseLPSTR);
    IMPORTED_EXPORT(ServiceClientApi, KVT_ReleaseLPWSTR);
};

// Made, whether or not the library loads, before the plug-in's first thread starts, and emptied last of all. Work that
// may outlive the shut-down holds the library through its keep-alive, which keeps it loaded until the work ends; once
// the slot is empty, every other call fails as for a missing library.
inline SharedSlot<KVTSDK_Import> g_pKVTSDKImport;

void CreateKVTSDKImport();

// Also an entry of the published table.
int IsServiceLibraryLoaded();

// Give a text back to the library. Null is passed on as it is.
int ReleaseKVTString(char* text);
int ReleaseKVTWideString(wchar_t* text);
