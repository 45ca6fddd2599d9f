#include "Deployment.h"
#include "base/HostFacts.h"
#include "base/Policies.h"
#include "base/Registry.h"
#include "base/Text.h"
#include "base/TipReg.h"
#include "sandbox/common/Cng.h"
#include "tests/support/HostTest.h"
#include "win/Module.h"

namespace
{
using Settings = HostTest;

void SetPolicy(HKEY hive, const std::wstring& product, const wchar_t* name, DWORD value)
{
    ASSERT_TRUE(WriteRegValue(hive, L"Software\\Policies\\Kelvane\\" + product + L"\\VTL\\Preferences", name, value));
}

void DeployStore(const std::string& xml, std::string_view passPhrase = Deployment::ProfileStorePassPhrase)
{
    PutFile(GetExecutableFolder() + L"\\ProfStore\\ProfStore.xml", sandbox::ApplyPassPhrase(passPhrase, xml));
}

// The bytes of a registry text, its terminator included.
std::string RegText(std::wstring_view text)
{
    return {reinterpret_cast<const char*>(text.data()), (text.size() + 1) * sizeof(wchar_t)};
}

std::string Store(const std::string& attributes, const std::string& entries = R"(<E Text="CollectData" Mode="5"/>)")
{
    return "<Store " + attributes + "><Profstore><Preferences>" + entries + "</Preferences></Profstore></Store>";
}

TEST_F(Settings, RegistryReadersDifferInWhatTheyAcceptAndCreate)
{
    const HKEY hive = HKEY_LOCAL_MACHINE;
    const std::wstring key = L"Software\\Test";
    EXPECT_EQ(QueryRegDWORD(hive, key, L"a"), std::nullopt);
    EXPECT_EQ(GetRegStringValue(key, L"a"), L"");
    EXPECT_FALSE(OpenRegKey(hive, key));
    EXPECT_EQ(ReadRegDWORD(hive, key, L"a"), std::nullopt);
    EXPECT_TRUE(OpenRegKey(hive, key));

    SetRegBytes(hive, key, L"two", REG_BINARY, "\x01\x02");
    SetRegBytes(hive, key, L"eight", REG_BINARY, "12345678");
    EXPECT_EQ(QueryRegDWORD(hive, key, L"two"), 0x0201u);
    EXPECT_EQ(QueryRegDWORD(hive, key, L"eight"), std::nullopt);
    EXPECT_EQ(ReadRegDWORD(hive, key, L"two"), std::nullopt);

    SetRegText(hive, key, L"text", L"abc");
    EXPECT_EQ(ReadRegString(hive, key, L"text", 3), L"abc");
    EXPECT_EQ(ReadRegString(hive, key, L"text", 2), std::nullopt);
    EXPECT_EQ(ReadRegString(hive, key, L"eight", 20), std::nullopt);

    SetRegText(hive, key, L"long", std::wstring(130, L'x'));
    SetRegBytes(hive, key, L"unterminated", REG_BINARY, std::string(260, 'x'));
    EXPECT_EQ(GetRegStringValue(key, L"text"), L"abc");
    EXPECT_EQ(GetRegStringValue(key, L"long"), L"");
    EXPECT_EQ(GetRegStringValue(key, L"unterminated").size(), 130u);
}

TEST_F(Settings, ANumberReadsByTheTypeThatHoldsItAndAnythingElseIsAbsent)
{
    const std::wstring key = L"Software\\Test";
    const struct
    {
        DWORD type;
        std::string bytes;
        std::optional<DWORD> value;
    } cases[] = {
        {REG_DWORD, "\x07\0\0\0"s, 7u},
        {REG_QWORD, std::string(8, '\0'), 0u},
        {REG_QWORD, "\xff\xff\xff\xff\0\0\0\0"s, 0xffffffffu},
        {REG_QWORD, "\0\0\0\0\x01\0\0\0"s, std::nullopt},
        {REG_QWORD, "\x01\0\0\0"s, std::nullopt},
        {REG_SZ, RegText(L"1"), 1u},
        {REG_EXPAND_SZ, RegText(L"4294967295"), 0xffffffffu},
        {REG_SZ, RegText(L"4294967296"), std::nullopt},
        {REG_SZ, RegText(L"00000000001"), std::nullopt},
        {REG_SZ, RegText(L"1x"), std::nullopt},
        {REG_SZ, RegText(L"-1"), std::nullopt},
        {REG_SZ, RegText(L""), std::nullopt},
        {REG_MULTI_SZ, RegText(L"1") + "\0\0"s, std::nullopt},
        {REG_NONE, "\x01\0\0\0"s, std::nullopt},
        {REG_DWORD_BIG_ENDIAN, "\0\0\0\x01"s, std::nullopt},
    };
    for (const auto& [type, bytes, value] : cases)
    {
        SetRegBytes(HKEY_CURRENT_USER, key, L"n", type, bytes);
        EXPECT_EQ(QueryRegDWORD(HKEY_CURRENT_USER, key, L"n"), value) << type << " " << testing::PrintToString(bytes);
    }
}

TEST_F(Settings, FlagsLiveInOneKeyHoweverTheHostWritesItsPath)
{
    DWORD value = 10;
    const std::wstring withHive = L"HKEY_CURRENT_USER\\"s + HostKey;
    SetRegText(HKEY_CURRENT_USER, HostKey + L"\\Preferences\\General"s, L"bCollectData", L"1");
    for (const std::wstring& root : {withHive, withHive + L"\\", withHive + L"\\\\", std::wstring(HostKey)})
    {
        editor.facts.registryRoot = root;
        EXPECT_EQ(GetHostUserKey(), HostKey) << WideToUtf8String(root);
        CVeltraTipReg().SetFirstTimeRunApp(++value);
        EXPECT_EQ(ReadRegDWORD(HKEY_CURRENT_USER, PluginKey, L"FirstTimeRunApp"), value) << WideToUtf8String(root);
        EXPECT_TRUE(CVeltraTipReg::GetCollectData()) << WideToUtf8String(root);
    }

    editor.facts.registryRoot = L"HKEY_CURRENT_USER\\";
    EXPECT_EQ(GetHostUserKey(), L"");
    CVeltraTipReg().SaveSettingChoice(true, true);
    EXPECT_FALSE(CVeltraTipReg().GetAutoConvert());
    EXPECT_FALSE(CVeltraTipReg::GetCollectData());
    EXPECT_FALSE(OpenRegKey(HKEY_CURRENT_USER, L"Veltra"));
}

TEST_F(Settings, EachFlagHasItsOwnDefaultAndReading)
{
    const CVeltraTipReg flags;
    const struct
    {
        const wchar_t* name;
        std::function<int()> read;
        std::vector<int> whenAbsentZeroOneTwo;
    } cases[] = {
        {L"CanShowVeltraSignInDialog",
         [&] { return flags.GetCanShowFlag(UserFlag::CanShowSignInDialog); },
         {1, 0, 1, 1}},
        {L"HasPopupSettingDlg", [&] { return flags.HasPopupSettingDlg(); }, {0, 1, 1, 1}},
        {L"FirstTimeRunApp", [&] { return static_cast<int>(flags.GetFirstTimeRunApp()); }, {-1, 1, 2, 1}},
        {L"AutoConvertVeltra", [&] { return flags.GetAutoConvert(); }, {0, 0, 1, 0}},
        {L"AllowRegisterNewVersion", ReadAllowRegisterNewVersion, {1, 0, 1, 0}},
        {L"AllowStartReview", ReadAllowStartReview, {0, 0, 1, 0}},
    };
    for (const auto& flag : cases)
    {
        std::vector<int> readings{flag.read()};
        for (const DWORD value : {0u, 1u, 2u})
        {
            WriteRegValue(HKEY_CURRENT_USER, PluginKey, flag.name, value);
            readings.push_back(flag.read());
        }
        EXPECT_EQ(readings, flag.whenAbsentZeroOneTwo) << flag.name;
    }

    flags.SaveSettingChoice(true, false);
    flags.SetCanShowFlag(UserFlag::CanShowAboutDialog, true);
    const auto stored = [](const wchar_t* name) { return ReadRegDWORD(HKEY_CURRENT_USER, PluginKey, name); };
    EXPECT_THAT((std::array{stored(L"AutoConvertVeltra"), stored(L"JoinVeltra"), stored(L"HasPopupSettingDlg"),
                            stored(L"CanShowVeltraAboutDialog")}),
                ElementsAre(1u, 0u, 1u, 0u));
}

TEST_F(Settings, TheTwoPoliciesReadTheNumberOneInOppositeSenses)
{
    const std::wstring preferences = HostKey + L"\\Preferences\\General"s;
    EXPECT_FALSE(CVeltraTipReg::GetCollectData());
    for (const auto& [text, collects] : {std::pair(L"0", false), {L"", false}, {L"yes", false}, {L"1", true}})
    {
        SetRegText(HKEY_CURRENT_USER, preferences, L"bCollectData", text);
        EXPECT_EQ(CVeltraTipReg::GetCollectData(), collects) << text;
    }

    CVeltraTipReg().SaveSettingChoice(true, true);
    for (const DWORD value : {0u, 1u, 2u})
    {
        SetPolicy(HKEY_CURRENT_USER, L"LumoraPDF", L"CollectData", value);
        SetPolicy(HKEY_CURRENT_USER, L"LumoraPDF", L"AutoConvertVeltra", value);
        EXPECT_EQ(CVeltraTipReg::GetCollectData(), value == 1);
        EXPECT_EQ(CVeltraTipReg().GetAutoConvert(), value != 1);
    }

    // The machine's policy hides the user's opposite one, whatever type holds its number.
    const std::wstring machine = L"Software\\Policies\\Kelvane\\LumoraPDF\\VTL\\Preferences";
    for (const auto& [type, bytes, one] : {std::tuple(REG_QWORD, std::string(8, '\0'), false),
                                           {REG_SZ, RegText(L"1"), true},
                                           {REG_EXPAND_SZ, RegText(L"0"), false},
                                           {REG_QWORD, "\x01\0\0\0\0\0\0\0"s, true}})
    {
        SetPolicy(HKEY_CURRENT_USER, L"LumoraPDF", L"CollectData", one ? 0 : 1);
        SetPolicy(HKEY_CURRENT_USER, L"LumoraPDF", L"AutoConvertVeltra", one ? 0 : 1);
        SetRegBytes(HKEY_LOCAL_MACHINE, machine, L"CollectData", type, bytes);
        SetRegBytes(HKEY_LOCAL_MACHINE, machine, L"AutoConvertVeltra", type, bytes);
        EXPECT_EQ(CVeltraTipReg::GetCollectData(), one) << type;
        EXPECT_EQ(CVeltraTipReg::AutoConvertPolicyAllows(), !one) << type;
    }
}

TEST_F(Settings, EachPolicySourceHidesTheOnesBehindIt)
{
    const auto policy = [] { return LookUpPolicyValue(L"CollectData"); };
    SetPolicy(HKEY_LOCAL_MACHINE, L"Reader", L"CollectData", 9);
    EXPECT_EQ(policy(), std::nullopt);
    SetPolicy(HKEY_LOCAL_MACHINE, L"LumoraPDF 8.0", L"CollectData", 1);
    EXPECT_EQ(policy(), 1u);
    SetPolicy(HKEY_CURRENT_USER, L"LumoraPDF 9.0", L"CollectData", 2);
    EXPECT_EQ(policy(), 2u);
    SetPolicy(HKEY_LOCAL_MACHINE, L"LumoraPDF 9.0", L"CollectData", 3);
    EXPECT_EQ(policy(), 3u);
    SetPolicy(HKEY_CURRENT_USER, L"LumoraPDF", L"Other", 4);
    EXPECT_EQ(policy(), std::nullopt) << "the first product key that exists counts, whatever it holds";
    DeployStore(Store(R"(version="9.0.1")"));
    EXPECT_EQ(policy(), 5u);

    DeployStore("");
    editor.facts.name = "Kelvane Reader";
    EXPECT_EQ(policy(), 9u);
}

TEST_F(Settings, AProfileStoreCountsOnlyWhenItIsWholeAndForThisHost)
{
    const std::string ours = R"(version="9.0.1")";
    const struct
    {
        const char* appName;
        std::string xml;
        std::optional<DWORD> value;
    } cases[] = {
        {"Kelvane Reader", Store(ours + R"( Edition="Enterprise")"), 5},
        {"KELVANE lumorapdf", Store(ours + R"( Edition="Enterprise")"), std::nullopt},
        {"Kelvane Reader", Store(R"(version="BIZ")"), std::nullopt},
        {"Kelvane Reader", Store(R"(version="9.0.1.1049")"), std::nullopt},
        {"Kelvane Reader", Store(ours, R"(<E Text="CollectData" Mode="0"/><E Text="CollectData"/>)"), std::nullopt},
        {"Kelvane Reader",
         Store(ours, R"(<E Text="Other" Mode="1"/><E Text="CollectData" Mode="0"/>)"
                     R"(<E Text="CollectData" Mode="2"/><E Text="CollectData" Mode="3"/>)"),
         2},
        {"Kelvane Reader", "<Store " + ours + "><Preferences/></Store>", std::nullopt},
        {"Kelvane Reader", Store(ours).substr(0, 60), std::nullopt},
    };
    for (const auto& [appName, xml, value] : cases)
    {
        editor.facts.name = appName;
        DeployStore(xml);
        EXPECT_EQ(LookUpPolicyValue(L"CollectData"), value) << appName << " " << xml;
    }

    DeployStore(Store(ours), "another pass phrase");
    EXPECT_EQ(LookUpPolicyValue(L"CollectData"), std::nullopt);
}
} // namespace
