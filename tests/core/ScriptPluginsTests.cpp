#include "base/Files.h"
#include "base/Registry.h"
#include "base/Text.h"
#include "core/GlobalHandler.h"
#include "localservice/TrackerWnd.h"
#include "tests/support/PluginTest.h"
#include "win/Module.h"

namespace
{
using testing::SizeIs;

TEST(ScriptPluginKind, IsNamedByThePagesTypeExactly)
{
    const struct
    {
        const wchar_t* json;
        int kind;
    } cases[] = {
        {LR"({"type": "VeltraReview"})", 0},
        {LR"({"type": "DRM"})", 1},
        {LR"({"type": "DiscussionBoard", "from": "welcome"})", 2},
        {LR"({"type": "share"})", 3},
        {LR"({"type": "Share"})", -1},
        {LR"({"type": 3})", -1},
        {LR"({"kind": "share"})", -1},
        {LR"(["share"])", -1},
        {L"share", -1},
        {L"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGlobalHandler::GetJsPluginType(c.json), c.kind) << WideToUtf8String(c.json);
}

// What the host knows of its script plug-ins, and what it was asked. The host's procedures are plain functions.
struct ScriptHost
{
    std::string loaded, present;
    std::vector<std::string> calls;
};
ScriptHost g_host;

class ScriptPlugins : public PluginTest
{
protected:
    void SetUp() override
    {
        editor.tables.Serve(HostExtRefreshScriptPlugins, [] { g_host.calls.push_back("refresh"); });
        editor.tables.Serve(HostExtIsScriptPluginLoaded, [](const char* name) { return int{g_host.loaded == name}; });
        editor.tables.Serve(HostExtIsScriptPluginPresent, [](const char* name) { return int{g_host.present == name}; });
        editor.tables.Serve(HostExtEnableScriptPlugin, [](const char* name, int enable) {
            g_host.calls.push_back("enable "s + name + " " + std::to_string(enable));
            return 1;
        });
        Load();
    }

    static std::wstring MarkerKey(const wchar_t* plugin) { return HostKey + L"\\plugins\\JSPlugins\\"s + plugin; }

    static std::optional<std::wstring> Marker(const wchar_t* plugin)
    {
        if (!OpenRegKey(HKEY_CURRENT_USER, MarkerKey(plugin)))
            return std::nullopt;
        return ReadRegString(HKEY_CURRENT_USER, MarkerKey(plugin), L"fromstartwizard", 1000);
    }

    std::string& loaded = g_host.loaded;
    std::string& present = g_host.present;
    std::vector<std::string>& calls = g_host.calls;
};

TEST_F(ScriptPlugins, AKindIsLoadedWithItsMarkerUnlessTheHostHasIt)
{
    CGlobalHandler::EnsureJsPluginEnabled(3);
    EXPECT_THAT(calls, ElementsAre("refresh", "enable share 1"));
    EXPECT_EQ(Marker(L"share"), L"1");

    // A marker that is there stays as it is, however long.
    for (const std::wstring& marker : {L"x"s, std::wstring(300, L'x')})
    {
        SetRegText(HKEY_CURRENT_USER, MarkerKey(L"inline-comment"), L"fromstartwizard", marker);
        calls.clear();
        CGlobalHandler::EnsureJsPluginEnabled(2);
        EXPECT_THAT(calls, ElementsAre("refresh", "enable inline-comment 1"));
        EXPECT_EQ(Marker(L"inline-comment"), marker);
    }

    calls.clear();
    present = "veltra_review";
    CGlobalHandler::EnsureJsPluginEnabled(0);
    CGlobalHandler::EnsureJsPluginEnabled(-1);
    CGlobalHandler::EnsureJsPluginEnabled(4);
    EXPECT_THAT(calls, ElementsAre("refresh", "refresh", "refresh"));
    EXPECT_EQ(Marker(L"veltra_review"), std::nullopt);
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(ScriptPlugins, ALoadedKindThatIsOffIsLeftToTheUser)
{
    loaded = "cDRM2.0";
    CGlobalHandler::EnsureJsPluginEnabled(1);
    EXPECT_THAT(calls, ElementsAre("refresh"));
    EXPECT_EQ(Marker(L"cDRM2.0"), std::nullopt);
    ASSERT_THAT(messages, SizeIs(1));
    EXPECT_EQ(messages[0].text, L"The JS Plugin (cDRM2.0) is disabled. \r\nYou can click Help -> Kelvane Plug-ins to "
                                L"enable plug-ins.");
    EXPECT_EQ(messages[0].caption, L"");
}

TEST_F(ScriptPlugins, ThePagesChoiceReachesTheHostThroughTheTrackerWindow)
{
    ASSERT_TRUE(
        PostTrackerMessage(WM_TRACKER_SET_REVIEW_PLUGIN_KEY, CGlobalHandler::GetJsPluginType(LR"({"type": "share"})")));
    EXPECT_TRUE(PumpUntil([&] { return calls.size() == 2; }));
    EXPECT_THAT(calls, ElementsAre("refresh", "enable share 1"));
}

TEST_F(ScriptPlugins, EmbeddedBrowsersRenderInACurrentStandardsMode)
{
    const std::wstring key = L"Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
    const std::wstring host = GetFileNameFromPath(GetModulePath(nullptr));
    const auto mode = [&](const std::wstring& program) {
        return QueryRegDWORD(HKEY_CURRENT_USER, key, program.c_str());
    };
    EXPECT_EQ(mode(host), 10001u) << "set at start-up";
    EXPECT_EQ(mode(L"DovuzovOrazUvazav.exe"), 10001u);

    // The host keeps a later version's mode; the notice program always gets this one.
    const struct
    {
        DWORD before, hostAfter, noticeAfter;
    } cases[] = {{11001, 11001, 10001}, {9000, 10001, 10001}, {0x80000000, 10001, 10001}};
    for (const auto& c : cases)
    {
        WriteRegValue(HKEY_CURRENT_USER, key, host.c_str(), c.before);
        WriteRegValue(HKEY_CURRENT_USER, key, L"DovuzovOrazUvazav.exe", c.before);
        CGlobalHandler::InitRegBrowserValue();
        EXPECT_EQ(mode(host), c.hostAfter) << c.before;
        EXPECT_EQ(mode(L"DovuzovOrazUvazav.exe"), c.noticeAfter) << c.before;
    }
}
} // namespace
