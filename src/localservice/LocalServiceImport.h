#pragma once

#include "localservice/ImportDLL.h"
#include "sdk/LocalService.h"

#include <string>

class LocalService_Import : public ImportDLL
{
public:
    LocalService_Import() : ImportDLL(L"LocalService.dll") {}

    IMPORTED_EXPORT(LocalServiceApi, KLS_StopLocalService);
    IMPORTED_EXPORT(LocalServiceApi, KLS_ConnectLocalService);
    IMPORTED_EXPORT(LocalServiceApi, KLS_DisConnectLocalService);
    IMPORTED_EXPORT(LocalServiceApi, KLS_SendStorageData);
    IMPORTED_EXPORT(LocalServiceApi, KLS_GetLocalServiceStauts);
    IMPORTED_EXPORT(LocalServiceApi, KLS_StartLocalService);
    IMPORTED_EXPORT(LocalServiceApi, KLS_ReleaseBuffer);
    IMPORTED_EXPORT(LocalServiceApi, KLS_SubscribeDocSearchNotice);
    IMPORTED_EXPORT(LocalServiceApi, KLS_SubscribeUserid);
    IMPORTED_EXPORT(LocalServiceApi, KLS_UnSubscribeUserid);
    IMPORTED_EXPORT(LocalServiceApi, KLS_UpLoadVTL);
    IMPORTED_EXPORT(LocalServiceApi, KLS_ModifyDocVersion);
    IMPORTED_EXPORT(LocalServiceApi, KLS_AddUpdateNotificationDoc);
    IMPORTED_EXPORT(LocalServiceApi, KLS_DelUpdateNotificationDoc);
    IMPORTED_EXPORT(LocalServiceApi, KLS_SendDocUpdateNoticeReply);
    IMPORTED_EXPORT(LocalServiceApi, KLS_vTLActiveReply);
};

// Made, whether or not the library loads, before the plug-in's first thread starts; emptied last of all. Work that may
// outlive the shut-down holds it through its keep-alive.
inline SharedSlot<LocalService_Import> g_pLocalServiceImport;

void CreateLocalServiceImport();

// Each gives the export's result, or LibraryNotAvailable.
int ModifyDocVersionCall(const std::wstring& domain, const std::string& token, const std::string& json);
int AddUpdateNotificationDocCall(const std::wstring& domain, const std::string& token, const std::string& docId,
                                 const std::string& versionId);
int DelUpdateNotificationDocCall(const std::wstring& domain, const std::string& token, const std::string& docId,
                                 const std::string& versionId);
