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

struct DeviceFacts
{
    std::wstring deviceName;
    std::wstring deviceModel;
    std::wstring macAddresses;
    std::wstring osName;
    std::wstring productName;
    std::wstring appVersion;
    std::wstring language;
};

// Empty when the host may no longer be asked who we are: then the service is not asked either.
std::optional<DeviceFacts> DescribeThisDevice()
{
    const HostGate::Pass host;
    if (!host)
        return std::nullopt;
    return DeviceFacts{.deviceName = GetPCName(),
                       .deviceModel = MultiByteToWideString(GetIdentityHelper().deviceModel),
                       .macAddresses = MultiByteToWideString(GetPhysicalMacAddresses()),
                       .osName = GetOSName(),
                       .productName = MultiByteToWideString(GetProductName()),
                       .appVersion = MultiByteToWideString(GetHostAppVersion()),
                       .language = GetUILanguage()};
}

std::optional<std::string> RegisterThisDevice(const std::wstring& domain)
{
    const std::optional<DeviceFacts> facts = DescribeThisDevice();
    if (!facts)
        return std::nullopt;
    return CVTLServerManager::LoadcAppID(domain, {.reserved = {L"", L""},
                                                  .deviceName = facts->deviceName.c_str(),
                                                  .deviceModel = facts->deviceModel.c_str(),
                                                  .macAddresses = facts->macAddresses.c_str(),
                                                  .osName = facts->osName.c_str(),
                                                  .productName = facts->productName.c_str(),
                                                  .makerName = L"Kelvane",
                                                  .appVersion = facts->appVersion.c_str(),
                                                  .language = facts->language.c_str()});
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
    TraceLogA("GetAppID Request Start");
    if (const std::optional<std::string> text = RegisterThisDevice(m_domain))
    {
        TraceLogA("LoadcAppID Request Success");
        // The check and the cache go through the host's ciphers. An answer that comes after the unload is dropped,
        // and the unload waits for one that is being kept.
        const HostGate::Pass host;
        if (!host)
            return;
        if (const Json::Value answer = ParseAppIdReply(*text); !answer.isNull())
        {
            StoreAppId(m_domain, answer);
            SaveAppIdCache(m_domain, answer);
        }
    }
    TraceLogA("GetAppID Request End");
}
