#pragma once

#include "localservice/ImportDLL.h"
#include "sdk/ServiceClient.h"

#include <atomic>
#include <memory>

class KVTSDK_Import : public ImportDLL
{
public:
    KVTSDK_Import() : ImportDLL(L"KVTSDK.dll") {}

    IMPORTED_EXPORT(ServiceClientApi, KVT_GetVTLPlatform);
    IMPORTED_EXPORT(ServiceClientApi, KVT_ReleaseLPSTR);
    IMPORTED_EXPORT(ServiceClientApi, KVT_ReleaseLPWSTR);
};

// Made, whether or not the library loads, before the plug-in's first thread starts, and emptied last of all. A thread
// that may outlive the shut-down calls through a copy of its own (load()), which keeps the library loaded until the
// copy goes; once the global is empty, every call fails as for a missing library.
inline std::atomic<std::shared_ptr<KVTSDK_Import>> g_pKVTSDKImport;

void CreateKVTSDKImport();

// The library for the calling thread: its own copy while a ServiceLibraryScope lives on it, else the process's.
std::shared_ptr<KVTSDK_Import> CurrentServiceLibrary();

// For the body of a thread that may outlive the shut-down: every call of the thread, the giving back of the texts
// included, goes to the library that it held when it started.
class [[nodiscard]] ServiceLibraryScope
{
public:
    explicit ServiceLibraryScope(std::shared_ptr<KVTSDK_Import> library);
    ServiceLibraryScope(const ServiceLibraryScope&) = delete;
    ServiceLibraryScope& operator=(const ServiceLibraryScope&) = delete;
    ~ServiceLibraryScope();

private:
    std::shared_ptr<KVTSDK_Import> m_library;
    const std::shared_ptr<KVTSDK_Import>* m_outer;
};

// Also an entry of the published table.
int IsServiceLibraryLoaded();

// Give a text back to the library. Null is passed on as it is.
int ReleaseKVTString(char* text);
int ReleaseKVTWideString(wchar_t* text);
