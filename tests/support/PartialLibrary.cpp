// A service library that lacks nearly all of its exports. The others note their call and answer 42.
#include <string>

namespace
{
std::string g_lastCall;

int Note(const std::string& call)
{
    g_lastCall = call;
    return 42;
}
} // namespace

extern "C" __declspec(dllexport) const char* LastCall()
{
    return g_lastCall.c_str();
}

extern "C" __declspec(dllexport) int KLS_DisConnectLocalService()
{
    return Note("disconnect");
}

extern "C" __declspec(dllexport) int KLS_ModifyDocVersion(const char* domain, const char* token, const char* json)
{
    return Note(std::string("modify ") + domain + " " + token + " " + json);
}

extern "C" __declspec(dllexport) int KLS_AddUpdateNotificationDoc(const char* domain, const char* token,
                                                                  const char* docId, const char* versionId)
{
    return Note(std::string("add ") + domain + " " + token + " " + docId + " " + versionId);
}
