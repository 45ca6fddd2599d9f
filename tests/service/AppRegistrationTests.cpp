#include "Deployment.h"
#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/HostCrypto.h"
#include "base/Json.h"
#include "sandbox/common/Cng.h"
#include "service/AppIdCache.h"
#include "service/AppRegistration.h"
#include "tests/support/ServiceTest.h"
#include "tracking/DomainAccess.h"

namespace
{
class Registration : public ServiceTest
{
protected:
    // The machine, named where Windows keeps its name, and with the model that an earlier start kept in its file. Wine
    // counts none of its network adapters as hardware, and the sandbox's prefix is a Windows 7 workstation.
    void SetUp() override
    {
        SetRegText(HKEY_LOCAL_MACHINE, L"System\\CurrentControlSet\\Control\\ComputerName\\ActiveComputerName",
                   L"ComputerName", L"DESK-7");
        PutFile(GetDeviceModelFilePath(), "Acme Tower");
        ServiceTest::SetUp();
    }

    // As at a start of the editor: the record has no id yet. Gives the one that it has afterwards.
    std::wstring Ensure(bool mayQueue = true)
    {
        SetDomainAppId(domain, L"");
        EnsureAppId(domain, mayQueue);
        FinishJobs();
        return GetDomainAppId(domain);
    }

    Json::Value SignedAnswer(const std::string& appId) const
    {
        Json::Value reply;
        reply["appId"] = appId;
        reply["appCheck"] = library.Sign(appId);
        reply["deviceId"] = "device";
        reply["deviceCheck"] = library.Sign("device");
        return reply;
    }

    // The signed answer with one member changed.
    Json::Value Altered(const char* key, const Json::Value& value) const
    {
        Json::Value reply = SignedAnswer("app");
        reply[key] = value;
        return reply;
    }

    size_t Requests() const { return library.Calls("LoadcAppID").size(); }
    static std::optional<std::string> Cache() { return ReadWholeFile(GetAppIdFilePath()); }
};

TEST_F(Registration, ADomainGetsASignedIdAndASecondStartTakesItFromTheCache)
{
    editor.facts.edition = "Enterprise";
    EXPECT_EQ(Ensure(), L"sandbox-app");
    EXPECT_THAT(library.Calls("LoadcAppID"),
                ElementsAre(Call{"", "", "DESK-7 - PC", "Acme Tower", "", "Windows 7", "Kelvane Enterprise Reader",
                                 "Kelvane", "9.0.1.1049", "en_us"}));
    EXPECT_THAT(TraceLines(), testing::IsSupersetOf(
                                  {"GetAppID Request Start", "LoadcAppID Request Success", "GetAppID Request End"}));

    editor.plugin.Unload();
    Load();
    EXPECT_EQ(Ensure(), L"sandbox-app");
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(Registration, TheCacheFileHasItsStatedLayers)
{
    library.Answer("LoadcAppID", WriteCompactJson(Altered("extra", "é")));
    Ensure();

    const std::string encoded = asString(FindMember(ParseJson(Cache().value())[0], "cAppID"));
    EXPECT_EQ(Cache(), R"([{"cAppID":")" + encoded + R"(","env":")" + domainText + "\"}]\n");

    std::string plain = WriteStyledJson(Altered("extra", "é"));
    plain.resize(plain.size() / 16 * 16 + 16);
    const std::string iv(Deployment::CacheIV.begin(), Deployment::CacheIV.end());
    // The key is the start of the machine's description.
    EXPECT_EQ(sandbox::AesCbc(sandbox::Direction::Decrypt, "deviceName:DESK-7 - PC;deviceMod", iv,
                              sandbox::FromBase64(encoded)),
              plain);
}

TEST_F(Registration, AForgedUnsignedOrFailedAnswerStoresNothing)
{
    const std::optional<std::string> answers[] = {
        WriteCompactJson(Altered("appId", "forged")),
        WriteCompactJson(Altered("appCheck", Json::nullValue)),
        WriteCompactJson(Altered("deviceCheck", library.Sign("app"))),
        WriteCompactJson(Altered("deviceId", Json::arrayValue)),
        WriteCompactJson(SignedAnswer("")),
        "[]",
        "<html>",
        std::nullopt,
    };
    for (const auto& text : answers)
    {
        library.Answer("LoadcAppID", text);
        EXPECT_EQ(Ensure(), L"") << text.value_or("null");
    }
    library.Answer("LoadcAppID", WriteCompactJson(SignedAnswer("app")));
    for (const char* failing : {"LoadcAppID", "FindVTLServerByDomain"})
    {
        library.Fail(failing, 1);
        EXPECT_EQ(Ensure(), L"") << failing;
    }

    EXPECT_EQ(Cache(), std::nullopt);
    EXPECT_THAT(TraceLines(), Contains("GetAppID Request End").Times(10));
    EXPECT_EQ(Ensure(), L"app");
}

TEST_F(Registration, ACachedIdNeedsItsOwnSignatureAndThisMachine)
{
    SaveAppIdCache(domain, Altered("deviceCheck", "not looked at"));
    EXPECT_EQ(Ensure(false), L"app");
    SaveAppIdCache(domain, Altered("appId", "forged"));
    EXPECT_EQ(Ensure(false), L"");

    // The same file, enciphered on a machine with another name.
    CipherKey otherMachine;
    "deviceName:ELSEWHERE - PC;deviceModel:"s.copy(otherMachine.data(), otherMachine.size());
    Json::Value cache = ParseJson(Cache().value());
    cache[0]["cAppID"] = HostBase64Encode(AESEncryptBuffer(WriteStyledJson(SignedAnswer("app")), otherMachine));
    PutFile(GetAppIdFilePath(), WriteCompactJson(cache));
    EXPECT_EQ(Ensure(false), L"");

    editor.facts.serviceOff = true;
    EXPECT_EQ(Ensure(), L"");
    EXPECT_EQ(Requests(), 0u);
}

TEST_F(Registration, ADamagedEntryIsReplacedInPlaceAndTheOthersStay)
{
    const std::string before = R"([7,{"cAppID":"keep"},{"cAppID":")";
    const std::string after = R"(","env":")" + domainText + R"(","more":1},{"cAppID":"keep","env":"other"}])" + "\n";
    for (const std::string& damaged : {""s, "?"s, "c2hvcnQ="s, std::string(4096, 'A')})
    {
        PutFile(GetAppIdFilePath(), std::string(before).append(damaged).append(after));
        EXPECT_EQ(Ensure(), L"sandbox-app");
        EXPECT_THAT(Cache().value(), AllOf(StartsWith(before), EndsWith(after)));
        EXPECT_EQ(Ensure(false), L"sandbox-app");
    }

    SaveAppIdCache(L"third", SignedAnswer("app"));
    EXPECT_EQ(ParseJson(Cache().value()).size(), 5u);
}

TEST_F(Registration, ADamagedCacheIsReplacedByTheNextGoodAnswer)
{
    const std::wstring path = GetAppIdFilePath();
    const std::function<void()> damages[] = {
        [&] { PutFile(path, ""); },
        [&] { PutFile(path, "[{"); },
        [&] { PutFile(path, R"({"not":"an array"})"); },
        [&] { PutFile(path, std::string(50'000, '[')); },
        [&] { PutLargeFile(path, 1'900'000'000); }, // more than the process can hold
        [&] { ASSERT_TRUE(CreateDirectoryPath(path)); },
    };
    for (size_t n = 0; n < std::size(damages); ++n)
    {
        DeleteFileW(path.c_str());
        damages[n]();
        EXPECT_EQ(Ensure(), L"sandbox-app") << n;
        EXPECT_EQ(ParseJson(Cache().value_or("")).size(), 1u) << n;
        EXPECT_EQ(Ensure(false), L"sandbox-app") << n; // the next start takes it from the file
    }
    EXPECT_EQ(Requests(), std::size(damages));
}

} // namespace
