#include "service/MethodManager.h"

#include "base/HostFacts.h"
#include "base/HostStrings.h"
#include "base/TraceLog.h"
#include "sdk/HostApp.h"
#include "service/ServiceLibrary.h"

std::wstring CMethodManager::GetRecordEndPoint()
{
    VTLPlatform* const platform = GetPlatform("CMethodManager::GetRecordEndPoint");
    if (!platform)
        return {};

    const std::wstring product = HostBytesToWide(GetProductName(DefaultAppName));
    const std::wstring version = AskText(HostAppGetVersion);
    TraceLogA("CMethodManager::GetRecordEndPoint GetRecordHostFromGPO");
    auto host = AskLibrary<wchar_t>(
        [&](wchar_t** out) { return platform->GetRecordHostFromGPO(out, product.c_str(), version.c_str(), L""); });

    if (!host.text)
    {
        TraceLogA("CMethodManager::GetRecordEndPoint GetRecordHostFromGPO failed");
        TraceLogA("CMethodManager::GetRecordEndPoint GetRecordHostFromConfig");
        host = AskLibrary<wchar_t>([&](wchar_t** out) { return platform->GetRecordHostFromConfig(out); });
    }

    if (host.Succeeded())
        TraceLogA("CMethodManager::GetRecordEndPoint End");
    else
        TraceLogA("CMethodManager::GetRecordEndPoint End: GetRecordHostFromConfig failed");
    return host.Text();
}

const std::wstring& CMethodManager::GetCachedRecordEndPoint()
{
    if (m_recordEndPoint.empty())
    {
        m_recordEndPoint = GetRecordEndPoint();
        m_bAsked = true;
    }
    return m_recordEndPoint;
}

const std::wstring& CMethodManager::GetRecordEndPointAskedOnce()
{
    return m_bAsked ? m_recordEndPoint : GetCachedRecordEndPoint();
}

std::wstring GetRecordEndPointText()
{
    return g_pRecordEndPoint ? g_pRecordEndPoint->GetCachedRecordEndPoint() : std::wstring();
}

std::wstring GetRecordEndPointTextAskedOnce()
{
    return g_pRecordEndPoint ? g_pRecordEndPoint->GetRecordEndPointAskedOnce() : std::wstring();
}
