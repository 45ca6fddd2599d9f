#include "service/AppRegistration.h"

#include "base/HostCrypto.h"
#include "base/HostFacts.h"
#include "base/IdentityHelper.h"
#include "base/Json.h"
#include "base/ThreadController.h"
#include "base/TraceLog.h"
#include "core/VeltraApp.h"
#include "localservice/KVTSDKImport.h"
#include "sdk/HostApp.h"
#include "service/AppIdCache.h"
#include "service/DeviceIdentity.h"
#include "service/MacAddresses.h"
#include "service/VTLServerManager.h"
#include "tracking/DomainAccess.h"

namespace
{
bool HoldsSigned(const Json::Value& answer, const char* valueKey, const char* checkKey)
{
    const std::string value = asString(FindMember(answer, valueKey));
    return !value.empty() && VerifyWithServicePublicKey(value, asString(FindMember(answer, checkKey)));
}

void StoreAppId(const std::wstring& domain, const Json::Value& answer)
{
    SetDomainAppId(domain, asWString(FindMember(answer, "appId")));
}

std::optional<std::string> RegisterThisDevice(const std::wstring& domain)
{
    const std::wstring deviceName = GetPCName();
    const std::wstring deviceModel = MultiByteToWideString(GetIdentityHelper().deviceModel);
    const std::wstring macAddresses = MultiByteToWideString(GetPhysicalMacAddresses());
    const std::wstring osName = GetOSName();
    const std::wstring productName = MultiByteToWideString(GetProductName());
    const std::wstring appVersion = MultiByteToWideString(GetHostAppVersion());
    const std::wstring language = GetUILanguage();
    return CVTLServerManager::LoadcAppID(domain, {.reserved = {L"", L""},
                                                  .deviceName = deviceName.c_str(),
                                                  .deviceModel = deviceModel.c_str(),
                                                  .macAddresses = macAddresses.c_str(),
                                                  .osName = osName.c_str(),
                                                  .productName = productName.c_str(),
                                                  .makerName = L"Kelvane",
                                                  .appVersion = appVersion.c_str(),
                                                  .language = language.c_str()});
}

// The answer when both of its ids are signed, else null.
Json::Value ParseAppIdReply(std::string_view text)
{
    const Json::Value answer = ParseJson(text);
    const bool accepted = HoldsSigned(answer, "appId", "appCheck") && HoldsSigned(answer, "deviceId", "deviceCheck");
    return accepted ? answer : Json::Value();
}
} // namespace

void EnsureAppId(const std::wstring& domain, bool mayQueue)
{
    if (const Json::Value cached = ReadAppIdCache(domain); HoldsSigned(cached, "appId", "appCheck"))
        StoreAppId(domain, cached);
    else if (mayQueue && theApp.m_pThreadController && !HostExtIsServiceOff())
        theApp.m_pThreadController->AddJob(std::make_unique<CKC_JobGetAppID>(domain));
}

void CKC_JobGetAppID::Run(CKC_Thread&)
{
    // Our own reference keeps the library loaded while this job waits in it, also past the plug-in's unload.
    const ServiceLibraryScope library(g_pKVTSDKImport.load());
    TraceLogA("GetAppID Request Start");
    if (const std::optional<std::string> text = RegisterThisDevice(m_domain))
    {
        TraceLogA("LoadcAppID Request Success");
        if (const Json::Value answer = ParseAppIdReply(*text); !answer.isNull())
        {
            StoreAppId(m_domain, answer);
            SaveAppIdCache(m_domain, answer);
        }
    }
    TraceLogA("GetAppID Request End");
}
