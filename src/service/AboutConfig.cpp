#include "service/AboutConfig.h"

#include "base/Json.h"
#include "base/QueryValues.h"
#include "base/Text.h"
#include "service/CachedGet.h"

namespace
{
// The address is still the service's template.
AboutConfig ParseAdConfig(std::string_view answer)
{
    const Json::Value root = ParseJson(answer);
    const Json::Value& data = FindMember(root, "data");
    return {FindText(data, "vtlAboutUrl").value_or(L""), FindText(data, "vtlAboutSwitch") != L"0"};
}
} // namespace

AboutConfig RequestAdConfig(const std::wstring& baseUrl, const ClientDescription& client, const RequestHeaders& headers)
{
    AboutConfig config = ParseAdConfig(HttpGetWithCache(baseUrl + L"/vtlapi/v1/server/ad-config", headers));
    config.aboutUrl =
        FillAddressTemplate(config.aboutUrl, {Utf8ToWideString(client.language), Utf8ToWideString(client.clientVersion),
                                              Utf8ToWideString(client.appName), Utf8ToWideString(client.appVersion)});
    return config;
}
