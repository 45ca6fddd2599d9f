#include "localservice/DataStorage.h"

#include "service/OwnerLookup.h"

namespace
{
// What a look-up that is still waiting for the service gets at shut-down. It keeps its own state and the libraries
// loaded, so it may go on after that.
constexpr DWORD OwnerLookupGraceMs = 20;
} // namespace

CDataStorage::CDataStorage() : ownerLookups(std::make_shared<OwnerLookups>()) {}

CDataStorage::~CDataStorage()
{
    for (const UniqueKernelHandle& lookup : ownerThreads)
        WaitForSingleObject(lookup.Get(), OwnerLookupGraceMs);
}

void CDataStorage::CloseDataStorageThread()
{
    if (!thread)
        return;
    stopFlag = true;
    WaitForSingleObject(thread.Get(), INFINITE);
    thread.Reset();
}
