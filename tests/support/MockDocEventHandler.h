// A document-event handler of another plug-in, as tests register it.
#pragma once

#include "sdk/DocEventHandler.h"

#include <gmock/gmock.h>

struct MockHandler : IVTL_DocEventHandler
{
    MOCK_METHOD(void, Reserved0, (), (override));
    MOCK_METHOD(int, OnUploadDocInfo, (Document, ByteString, int), (override));
    MOCK_METHOD(int, GetDocSavePath, (Document, WideString*), (override));
    MOCK_METHOD(void, OnInitKvtsdkResult, (const wchar_t*, InitKind, int, InitResult), (override));
    MOCK_METHOD(int, IsCommandEnabled, (Document), (override));
    MOCK_METHOD(int, CanCloneDoc, (Document), (override));
    MOCK_METHOD(int, HandleRequest, (void*, int*), (override));
    MOCK_METHOD(int, IsDocHandled, (Document), (override));
    MOCK_METHOD(void, Reserved8, (), (override));
    MOCK_METHOD(void, OnBrowserCommand, (const wchar_t*, const wchar_t*, const wchar_t*), (override));
};
