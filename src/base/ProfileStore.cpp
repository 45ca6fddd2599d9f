#include "base/ProfileStore.h"

#include "Deployment.h"
#include "base/Files.h"
#include "base/HostFacts.h"
#include "base/HostStrings.h"
#include "base/Text.h"
#include "sdk/HostApp.h"
#include "sdk/HostCrypto.h"
#include "sdk/HostFiles.h"
#include "win/Module.h"

namespace
{
using UniqueXml = UniqueHandle<XmlNode, HostXmlRelease>;

UniqueXml OpenStore()
{
    const std::wstring path = GetExecutableFolder() + L"\\ProfStore\\ProfStore.xml";
    const UniqueHandle<HostFile, HostFileRelease> file(HostFileOpen(path.c_str()));
    const int size = file ? HostFileGetSize(file.Get()) : 0;
    if (size <= 0 || static_cast<std::uint64_t>(size) > WholeFileLimit)
        return {};

    std::string content(static_cast<size_t>(size), '\0');
    if (!HostFileRead(file.Get(), content.data(), 0, size))
        return {};

    constexpr std::string_view passPhrase = Deployment::ProfileStorePassPhrase;
    HostCryptoDecryptWithPassphrase(content.data(), size, passPhrase.data(), static_cast<int>(passPhrase.size()));
    return UniqueXml(HostXmlParse(content.data(), size, 0, 0));
}

bool IsForThisHost(XmlNode store)
{
    const std::wstring version = AskText(HostXmlGetText, store, "version");
    const std::wstring appName = GetAppNameW();
    if (version == L"BIZ" && EqualsIgnoringCase(appName, ReaderName))
        return false;
    if (AskText(HostXmlGetText, store, "Edition") == L"Enterprise" && EqualsIgnoringCase(appName, EditorName))
        return false;

    // A store is made for a version without its build number.
    const std::wstring hostVersion = AskText(HostAppGetVersion);
    const size_t lastStop = hostVersion.rfind(L'.');
    return version == hostVersion.substr(0, lastStop == hostVersion.npos ? 0 : lastStop);
}
} // namespace

std::optional<int> LoadProfStore(std::wstring_view name)
{
    const UniqueXml store = OpenStore();
    if (!store || !IsForThisHost(store.Get()))
        return std::nullopt;

    const XmlNode profile = HostXmlFindChild(store.Get(), "", "Profstore");
    const XmlNode preferences = profile ? HostXmlFindChild(profile, "", "Preferences") : nullptr;
    const int count = preferences ? HostXmlGetChildCount(preferences) : 0;
    for (int index = 0; index < count; ++index)
    {
        const XmlNode entry = HostXmlGetChild(preferences, index);
        int mode = 0;
        if (entry && AskText(HostXmlGetText, entry, "Text") == name && HostXmlGetInt(entry, "Mode", &mode) && mode != 0)
            return mode;
    }
    return std::nullopt;
}
