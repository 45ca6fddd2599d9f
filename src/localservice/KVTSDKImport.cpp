#include "localservice/KVTSDKImport.h"

void CreateKVTSDKImport()
{
    if (!g_pKVTSDKImport)
        g_pKVTSDKImport = std::make_unique<KVTSDK_Import>();
}

int IsServiceLibraryLoaded()
{
    return g_pKVTSDKImport && g_pKVTSDKImport->IsLoaded();
}

int ReleaseKVTString(char* text)
{
    return CallExport(g_pKVTSDKImport, &KVTSDK_Import::KVT_ReleaseLPSTR, text);
}

int ReleaseKVTWideString(wchar_t* text)
{
    return CallExport(g_pKVTSDKImport, &KVTSDK_Import::KVT_ReleaseLPWSTR, text);
}
