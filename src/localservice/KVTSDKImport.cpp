#include "localservice/KVTSDKImport.h"

#include <utility>

namespace
{
// A plain pointer, so that the thread has nothing to destroy at its end.
thread_local const std::shared_ptr<KVTSDK_Import>* t_threadsLibrary = nullptr;
} // namespace

ServiceLibraryScope::ServiceLibraryScope(std::shared_ptr<KVTSDK_Import> library)
    : m_library(std::move(library)), m_outer(std::exchange(t_threadsLibrary, &m_library))
{
}

ServiceLibraryScope::~ServiceLibraryScope()
{
    t_threadsLibrary = m_outer;
}

std::shared_ptr<KVTSDK_Import> CurrentServiceLibrary()
{
    return t_threadsLibrary ? *t_threadsLibrary : g_pKVTSDKImport.load();
}

void CreateKVTSDKImport()
{
    if (!g_pKVTSDKImport.load())
        g_pKVTSDKImport = std::make_shared<KVTSDK_Import>();
}

int IsServiceLibraryLoaded()
{
    const std::shared_ptr<KVTSDK_Import> library = CurrentServiceLibrary();
    return library && library->IsLoaded();
}

int ReleaseKVTString(char* text)
{
    return CallExport(CurrentServiceLibrary(), &KVTSDK_Import::KVT_ReleaseLPSTR, text);
}

int ReleaseKVTWideString(wchar_t* text)
{
    return CallExport(CurrentServiceLibrary(), &KVTSDK_Import::KVT_ReleaseLPWSTR, text);
}
