#include "localservice/KVTSDKImport.h"

void CreateKVTSDKImport()
{
    if (!g_pKVTSDKImport)
        g_pKVTSDKImport.Set(std::make_shared<KVTSDK_Import>());
}

int IsServiceLibraryLoaded()
{
    const std::shared_ptr<KVTSDK_Import> library = g_pKVTSDKImport.Get();
    return library && library->IsLoaded();
}

int ReleaseKVTString(char* text)
{
    return CallExport(g_pKVTSDKImport, &KVTSDK_Import::KVT_ReleaseLPSTR, text);
}

int ReleaseKVTWideString(wchar_t* text)
{
    return CallExport(g_pKVTSDKImport, &KVTSDK_Import::KVT_ReleaseLPWSTR, text);
}
