// The records of procedures that a plug-in registers with the host. Each begins with its size and with client data
// that the host hands back. A slot that the plug-in does not serve is null.
#pragma once

#include "sdk/HostDocument.h"
#include "sdk/HostStrings.h"

#include <windows.h>

struct KR_AppEventCallbacksRec
{
    int size = sizeof(*this);
    void* clientData{};
    void* reserved1[2]{};
    void (*willQuit)(){};
    void* reserved2[6]{};
    void (*commandValuesHeld)(){};
    void* reserved3[8]{};
    void (*mainFrameCreated)(){};
    void* reserved4[3]{};
    void (*ignoredEvent)(){};
    void (*canQuit)(void* clientData, int* answer){};
    void (*frameResized)(){};
    void* reserved5[6]{};
};
static_assert(sizeof(KR_AppEventCallbacksRec) == 0x84);
static_assert(offsetof(KR_AppEventCallbacksRec, willQuit) == 0x10);
static_assert(offsetof(KR_AppEventCallbacksRec, commandValuesHeld) == 0x2C);
static_assert(offsetof(KR_AppEventCallbacksRec, mainFrameCreated) == 0x50);
static_assert(offsetof(KR_AppEventCallbacksRec, ignoredEvent) == 0x60);
static_assert(offsetof(KR_AppEventCallbacksRec, canQuit) == 0x64);
static_assert(offsetof(KR_AppEventCallbacksRec, frameResized) == 0x68);

struct KR_MessageFilterCallbacksRec
{
    int size = sizeof(*this);
    void* clientData{};
    BOOL (*preTranslate)(void* clientData, MSG* message){}; // non-zero: the host does not dispatch the message
};
static_assert(sizeof(KR_MessageFilterCallbacksRec) == 0x0C);

DECLARE_HOST_HANDLE(StringMap);

struct KR_DocEventCallbacksRec
{
    int size = sizeof(*this);
    void* clientData{};
    void* reserved1[1]{};
    void (*didOpen)(void* clientData, Document){};
    void* reserved2[3]{};
    void (*didSave)(void* clientData, Document){};
    void* reserved3[1]{};
    void (*willClose)(void* clientData, Document){};
    void* reserved4[15]{};
    void (*refresh)(void* clientData, Document){};
    void* reserved5[4]{};
    void (*didRender)(void* clientData, DocumentView){};
    void* reserved6[27]{};
    void (*operation)(void* clientData, Document, const wchar_t* type, const wchar_t* name, StringMap operands){};
    void (*fileOpened)(void* clientData, Document, const wchar_t* path){};
    void* reserved7[3]{};
    void (*willSave)(void* clientData, Document, int unused, const wchar_t* targetPath){};
    void* reserved8[12]{};
};
static_assert(sizeof(KR_DocEventCallbacksRec) == 0x130);
static_assert(offsetof(KR_DocEventCallbacksRec, didOpen) == 12);
static_assert(offsetof(KR_DocEventCallbacksRec, didSave) == 28);
static_assert(offsetof(KR_DocEventCallbacksRec, willClose) == 36);
static_assert(offsetof(KR_DocEventCallbacksRec, refresh) == 100);
static_assert(offsetof(KR_DocEventCallbacksRec, didRender) == 120);
static_assert(offsetof(KR_DocEventCallbacksRec, operation) == 232);
static_assert(offsetof(KR_DocEventCallbacksRec, fileOpened) == 236);
static_assert(offsetof(KR_DocEventCallbacksRec, willSave) == 252);

struct KR_ServiceCallbacksRec
{
    int size = sizeof(*this);
    void* clientData{};
    int (*scannerAndConvert)(void* clientData){};
    void (*ignoredRequest)(){};
    int (*convertToTrackedDoc)(void* clientData, Document){};
    int (*convertToTrackedDocEx)(void* clientData, Document, int flag){};
    void (*openServiceUrl)(void* clientData, ByteString address, ByteString title){};
    void (*getDocServiceInfo)(void* clientData, Document, int kind, ByteString answer){};
    int (*isCollectDataEnabled)(void* clientData){};
    void (*getRecordEndPoint)(void* clientData, Document, ByteString answer){};
    void (*getDocRecordEndPoint)(void* clientData, PdfDocument, ByteString answer){};
    int (*isDocRecordTracked)(void* clientData, Document){};
    int (*forkDocument)(void* clientData, Document, WideString suffix, WideString answer){};
    int (*queryHostFlag)(void* clientData){};
};
static_assert(sizeof(KR_ServiceCallbacksRec) == 0x38);
static_assert(offsetof(KR_ServiceCallbacksRec, ignoredRequest) == 0x0C);
static_assert(offsetof(KR_ServiceCallbacksRec, isCollectDataEnabled) == 0x20);
static_assert(offsetof(KR_ServiceCallbacksRec, queryHostFlag) == 0x34);

// This record and the next are valid only during the call that hands them over.
struct KR_PreferencePageCallbacksRec
{
    int size = sizeof(*this);
    void* clientData{};
    void (*create)(void* clientData, HWND parent){};
    void (*destroy)(void* clientData){};
    void (*apply)(void* clientData){};
    void (*getTitle)(void* clientData, WideString title){};
};
static_assert(sizeof(KR_PreferencePageCallbacksRec) == 0x18);

DECLARE_HOST_HANDLE(StatusBar);

struct KR_StatusBarItemCallbacksRec
{
    int size = sizeof(*this);
    void* clientData{};
    void (*getTooltip)(void* clientData, WideString text){};
    HWND (*create)(void* clientData, StatusBar){};
    void (*getSize)(void* clientData, int* width, int* height){};
    void* reserved{};
};
static_assert(sizeof(KR_StatusBarItemCallbacksRec) == 0x18);
