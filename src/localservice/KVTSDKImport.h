#pragma once

#include "localservice/ImportDLL.h"
#include "sdk/ServiceClient.h"

class KVTSDK_Import : public ImportDLL
{
public:
    KVTSDK_Import() : ImportDLL(L"KVTSDK.dll") {}

    IMPORTED_EXPORT(ServiceClientApi, KVT_GetVTLPlatform);
    IMPORTED_EXPORT(ServiceClientApi, KVT_ReleaseLPSTR);
    IMPORTED_EXPORT(ServiceClientApi, KVT_ReleaseLPWSTR);
};

// Made, whether or not the library loads, before the plug-in's first thread starts; deleted last of all.
inline std::unique_ptr<KVTSDK_Import> g_pKVTSDKImport;

void CreateKVTSDKImport();

// Also an entry of the published table.
int IsServiceLibraryLoaded();

// Give a text back to the library. Null is passed on as it is.
int ReleaseKVTString(char* text);
int ReleaseKVTWideString(wchar_t* text);
