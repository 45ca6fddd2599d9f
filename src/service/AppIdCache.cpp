#include "service/AppIdCache.h"

#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/HostCrypto.h"
#include "base/Json.h"
#include "service/DeviceIdentity.h"

// The file is a JSON array of {"env": the domain, "cAppID": the enciphered answer in Base64}.
namespace
{
// The keys alone make the device text longer than this.
CipherKey DeviceKey()
{
    CipherKey key{};
    MakeDeviceInfoText().copy(key.data(), key.size());
    return key;
}

// An array, empty when there is no file yet; anything else when the file is damaged or cannot be read.
Json::Value ReadEntries(const std::wstring& path)
{
    return PathExists(path) ? ParseJson(ReadWholeFile(path).value_or("")) : Json::Value(Json::arrayValue);
}

// The file is ours alone: when it is damaged, or an empty folder has taken its place, the answer starts it anew, so
// that the next start does not register again.
Json::Value EntriesToRewrite(const std::wstring& path)
{
    if (DirectoryExists(path))
        RemoveDirectoryW(path.c_str());
    Json::Value entries = ReadEntries(path);
    return entries.isArray() ? entries : Json::Value(Json::arrayValue);
}

Json::Value* FindEntry(Json::Value& entries, const std::wstring& domain)
{
    for (Json::Value& entry : entries)
    {
        if (FindText(entry, "env") == domain)
            return &entry;
    }
    return nullptr;
}

void WriteAppIdCache(const std::wstring& domain, const std::string& encipheredAnswer)
{
    const std::wstring path = GetAppIdFilePath();
    Json::Value entries = EntriesToRewrite(path);
    Json::Value* entry = FindEntry(entries, domain);
    if (!entry)
    {
        entry = &entries.append(Json::objectValue);
        (*entry)["env"] = JsonString(domain);
    }
    (*entry)["cAppID"] = encipheredAnswer;
    WriteWholeFile(path, WriteCompactJson(entries));
}
} // namespace

Json::Value ReadAppIdCache(const std::wstring& domain)
{
    Json::Value entries = ReadEntries(GetAppIdFilePath());
    const Json::Value* const entry = entries.isArray() && !domain.empty() ? FindEntry(entries, domain) : nullptr;
    return entry ? ParseJson(Base64AESDecrypt(asString(FindMember(*entry, "cAppID")), DeviceKey())) : Json::Value();
}

void SaveAppIdCache(const std::wstring& domain, const Json::Value& answer)
{
    WriteAppIdCache(domain, HostBase64Encode(AESEncryptBuffer(WriteStyledJson(answer), DeviceKey())));
}
