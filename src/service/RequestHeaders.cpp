#include "service/RequestHeaders.h"

#include "base/HostFacts.h"
#include "base/HostStrings.h"
#include "base/Text.h"
#include "sdk/HostApp.h"
#include "sdk/HostLanguage.h"
#include "service/ClientDescription.h"

#include <urlmon.h>

#include <algorithm>

namespace
{
RequestHeaders MakeHeaders(const std::wstring& language, const std::wstring& appName, const std::wstring& appVersion,
                           const wchar_t* agentFormat)
{
    const std::wstring clientVersion = Utf8ToWideString(ClientVersion);
    std::wstring agentName = appName;
    std::ranges::replace(agentName, L' ', L'_');

    return {FillPlaceholders(agentFormat, {clientVersion, GetSystemUserAgent(), agentName, appVersion, appVersion}),
            FillPlaceholders(L"X-veltra-UA: al(%s);cv(%s);an(%s);av(%s)\r\nAccept-Language: %s\r\n",
                             {language, clientVersion, appName, appVersion, language})};
}
} // namespace

RequestHeaders MakeDownloadHeaders()
{
    const ClientDescription client = FillClientInfo();
    RequestHeaders headers = MakeHeaders(Utf8ToWideString(client.language), Utf8ToWideString(client.appName),
                                         Utf8ToWideString(client.appVersion), L"VTL/%s %s %s/%s Veltra/%s");
    headers.headerBlock.insert(0, L"Content-type: application/json\r\n");
    return headers;
}

RequestHeaders MakeGetHeaders()
{
    return MakeHeaders(AskText(HostLangGetUILanguage), GetAppNameW(), AskText(HostAppGetVersion),
                       L"VTL/%s %s %s/%s VeltraDRM/%s");
}

std::wstring GetSystemUserAgent()
{
    DWORD size = 0;
    UrlMkGetSessionOption(URLMON_OPTION_USERAGENT, nullptr, 0, &size, 0);
    if (size == 0)
        return {};

    std::string agent(size + 1, '\0');
    DWORD written = 0;
    UrlMkGetSessionOption(URLMON_OPTION_USERAGENT, agent.data(), size, &written, 0);
    if (agent.front() == '\0')
        ObtainUserAgentString(0, agent.data(), &size);
    return Utf8ToWideString(agent.substr(0, agent.find('\0')));
}
