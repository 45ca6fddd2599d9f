// What another plug-in implements to take part in the work on tracked documents.
#pragma once

#include "sdk/HostDocument.h"
#include "sdk/HostStrings.h"

enum class InitKind
{
    ServiceLibrary = 0,
    LocalService = 1,
};

enum class InitResult
{
    Succeeded = 0,
    Failed = -2,
};

// The order of the operations is the contract. There is no virtual destructor: compilers differ on its slots.
class IVTL_DocEventHandler
{
public:
    virtual void Reserved0() = 0;
    // Non-zero takes the upload over. Called on the upload thread; `reserved` is 0.
    virtual int OnUploadDocInfo(Document doc, ByteString docInfoJson, int reserved) = 0;
    // Non-zero when the handler filled in the document's path.
    virtual int GetDocSavePath(Document doc, WideString* path) = 0;
    // `reserved` is -1.
    virtual void OnInitKvtsdkResult(const wchar_t* domain, InitKind kind, int reserved, InitResult result) = 0;
    // Non-zero asks for the clone command to be offered.
    virtual int IsCommandEnabled(Document doc) = 0;
    // Zero forbids the clone.
    virtual int CanCloneDoc(Document doc) = 0;
    // Non-zero when the handler took the request, which is another plug-in's value or a document.
    virtual int HandleRequest(void* request, int* result) = 0;
    // Non-zero when the handler shows its own indicator for the document.
    virtual int IsDocHandled(Document doc) = 0;
    virtual void Reserved8() = 0;
    virtual void OnBrowserCommand(const wchar_t* category, const wchar_t* command, const wchar_t* argument) = 0;

protected:
    ~IVTL_DocEventHandler() = default;
};
