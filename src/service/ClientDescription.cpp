#include "service/ClientDescription.h"

#include "base/HostFacts.h"
#include "base/HostStrings.h"
#include "sdk/HostApp.h"
#include "sdk/HostLanguage.h"

ClientDescription FillClientInfo()
{
    CHostWideString language(L"en-us");
    HostLangGetUILanguage(language.Out());
    CHostWideString version(L"8.0.0.0");
    HostAppGetVersion(version.Out());

    return {.language = WideToHostBytes(language.Text()),
            .clientVersion = ClientVersion,
            .appName = GetProductName(DefaultAppName),
            .appVersion = WideToHostBytes(version.Text())};
}
