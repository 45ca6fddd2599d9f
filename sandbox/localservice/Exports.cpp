// The stand-in LocalService.dll: its exports, each checked against the signature that the plug-in calls.
#include "sandbox/common/Fault.h"
#include "sandbox/common/NotedCall.h"
#include "sandbox/localservice/StandInService.h"

#include <type_traits>

namespace sandbox
{
namespace
{
StandInService g_service;
}

extern "C" int KLS_StopLocalService()
{
    g_service.WaitWhileHeld("KLS_StopLocalService");
    return g_service.Stop();
}

extern "C" int KLS_ConnectLocalService(ConnectMode mode)
{
    g_service.WaitWhileHeld("KLS_ConnectLocalService");
    return g_service.Connect(mode);
}

extern "C" int KLS_DisConnectLocalService()
{
    g_service.WaitWhileHeld("KLS_DisConnectLocalService");
    return g_service.Disconnect();
}

extern "C" int KLS_SendStorageData(const char* domain, const char* operationJson)
{
    g_service.WaitWhileHeld("KLS_SendStorageData");
    return g_service.Send(domain, operationJson);
}

extern "C" int KLS_GetLocalServiceStauts()
{
    g_service.WaitWhileHeld("KLS_GetLocalServiceStauts");
    return g_service.QueryStatus();
}

extern "C" int KLS_StartLocalService()
{
    g_service.WaitWhileHeld("KLS_StartLocalService");
    return g_service.Start();
}

extern "C" int KLS_ReleaseBuffer(void* record, LocalServiceBuffer kind)
{
    g_service.WaitWhileHeld("KLS_ReleaseBuffer");
    return g_service.ReleaseBuffer(record, kind);
}

extern "C" int KLS_SubscribeDocSearchNotice(HWND window, const char* token, const char* domain)
{
    g_service.WaitWhileHeld("KLS_SubscribeDocSearchNotice");
    return g_service.SubscribeDocSearchNotice(window, token, domain);
}

extern "C" int KLS_SubscribeUserid(const SubscribeUseridInfo* user, const char* domain)
{
    g_service.WaitWhileHeld("KLS_SubscribeUserid");
    if (!user)
        Fault("the local service library was given no user to subscribe");
    return g_service.Serve("KLS_SubscribeUserid",
                           With(user->userToken, user->appId, user->hostPath, user->hostVersion, user->uiLanguage,
                                user->hostRegistryPath, user->domain, user->hostIsEditor, domain));
}

extern "C" int KLS_UnSubscribeUserid(int hostIsEditor, const char* token, const char* domain)
{
    g_service.WaitWhileHeld("KLS_UnSubscribeUserid");
    return g_service.Serve("KLS_UnSubscribeUserid", With(hostIsEditor, token, domain));
}

extern "C" int KLS_UpLoadVTL(const char* domain, const char* docInfoJson)
{
    g_service.WaitWhileHeld("KLS_UpLoadVTL");
    return g_service.Serve("KLS_UpLoadVTL", With(domain, docInfoJson));
}

extern "C" int KLS_ModifyDocVersion(const char* domain, const char* token, const char* versionJson)
{
    g_service.WaitWhileHeld("KLS_ModifyDocVersion");
    return g_service.Serve("KLS_ModifyDocVersion", With(domain, token, versionJson));
}

extern "C" int KLS_AddUpdateNotificationDoc(const char* domain, const char* token, const char* docId,
                                            const char* versionId)
{
    g_service.WaitWhileHeld("KLS_AddUpdateNotificationDoc");
    return g_service.Serve("KLS_AddUpdateNotificationDoc", With(domain, token, docId, versionId));
}

extern "C" int KLS_DelUpdateNotificationDoc(const char* domain, const char* token, const char* docId,
                                            const char* versionId)
{
    g_service.WaitWhileHeld("KLS_DelUpdateNotificationDoc");
    return g_service.Serve("KLS_DelUpdateNotificationDoc", With(domain, token, docId, versionId));
}

extern "C" int KLS_SendDocUpdateNoticeReply(DocUpdateNoticeRecord* notice)
{
    g_service.WaitWhileHeld("KLS_SendDocUpdateNoticeReply");
    return g_service.Reply(notice);
}

extern "C" int KLS_vTLActiveReply(const char* action)
{
    g_service.WaitWhileHeld("KLS_vTLActiveReply");
    return g_service.Serve("KLS_vTLActiveReply", With(action));
}

extern "C" LocalServiceControl* GetLocalServiceControl()
{
    return &g_service;
}

#define SAME_AS_CALLED(Name) static_assert(std::is_same_v<decltype(Name), LocalServiceApi::Name>)
SAME_AS_CALLED(KLS_StopLocalService);
SAME_AS_CALLED(KLS_ConnectLocalService);
SAME_AS_CALLED(KLS_DisConnectLocalService);
SAME_AS_CALLED(KLS_SendStorageData);
SAME_AS_CALLED(KLS_GetLocalServiceStauts);
SAME_AS_CALLED(KLS_StartLocalService);
SAME_AS_CALLED(KLS_ReleaseBuffer);
SAME_AS_CALLED(KLS_SubscribeDocSearchNotice);
SAME_AS_CALLED(KLS_SubscribeUserid);
SAME_AS_CALLED(KLS_UnSubscribeUserid);
SAME_AS_CALLED(KLS_UpLoadVTL);
SAME_AS_CALLED(KLS_ModifyDocVersion);
SAME_AS_CALLED(KLS_AddUpdateNotificationDoc);
SAME_AS_CALLED(KLS_DelUpdateNotificationDoc);
SAME_AS_CALLED(KLS_SendDocUpdateNoticeReply);
SAME_AS_CALLED(KLS_vTLActiveReply);
#undef SAME_AS_CALLED
} // namespace sandbox
