#include "base/Json.h"
#include "core/GlobalHandler.h"
#include "tests/localservice/LocalServiceTest.h"
#include "tests/support/PageRecorder.h"
#include "tests/support/ServiceTest.h"
#include "win/Module.h"
#include "win/WinHttpUrl.h"

namespace
{
using sandbox::WebResponse;

std::wstring BesideTheEditor(const wchar_t* name)
{
    return GetExecutableFolder() + L"\\" + name;
}

// A library beside the editor that has nothing but the version of the page engine.
void PutPageEngineOfVersion(WORD major)
{
    const std::wstring path = BesideTheEditor(L"mshtml.dll");
    ASSERT_TRUE(CopyFileW(BesideTheEditor(L"PartialLibrary.dll").c_str(), path.c_str(), FALSE));
    struct
    {
        WORD length = sizeof(*this);
        WORD valueLength = sizeof(VS_FIXEDFILEINFO);
        WORD type = 0;
        wchar_t key[16] = L"VS_VERSION_INFO";
        WORD padding = 0;
        VS_FIXEDFILEINFO value{};
    } block;
    block.value.dwSignature = VS_FFI_SIGNATURE;
    block.value.dwStrucVersion = VS_FFI_STRUCVERSION;
    block.value.dwFileVersionMS = MAKELONG(0, major);
    const HANDLE update = BeginUpdateResourceW(path.c_str(), FALSE);
    ASSERT_TRUE(update);
    ASSERT_TRUE(UpdateResourceW(update, RT_VERSION, MAKEINTRESOURCEW(VS_VERSION_INFO),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL), &block, sizeof(block)));
    ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
}

int hostReady = 0;

// The service's server is not set up until a test does it, so the record host has no domain yet.
class AboutAddress : public ServiceTest
{
protected:
    void SetUp() override
    {
        Load();
        SwitchLogsOn();
        PutPageEngineOfVersion(11);
        hostReady = 0;
        editor.tables.Serve(HostAppIsReady, [] { return hostReady; });
        handler.m_bAboutRequested = true;
    }

    void ServeAboutPage(const char* aboutSwitch = "1") const { ServeAboutPageAt(domain + L"/about?l=%s", aboutSwitch); }

    void ServeAboutPageAt(const std::wstring& url, const char* aboutSwitch = "1") const
    {
        Json::Value config;
        config["data"]["vtlAboutUrl"] = JsonString(url);
        config["data"]["vtlAboutSwitch"] = aboutSwitch;
        site.Web().Serve(sandbox::ServiceSite::AboutConfigPath, WebResponse::Ok(WriteCompactJson(config)));
    }

    size_t ConfigRequests() const { return site.Web().Requests().size(); }

    // Returns once the request was handled, and what it posted at once too.
    static void RequestAbout()
    {
        const size_t handled = TraceLinesWith("DoGetvTLAboutURLMsg Begin").size();
        PostTrackerMessage(WM_TRACKER_GET_ABOUT_URL);
        ASSERT_TRUE(PumpUntil([&] { return TraceLinesWith("DoGetvTLAboutURLMsg Begin").size() > handled; }));
        PumpUntil([] { return true; });
    }

    static InitState InitStateOf(const std::wstring& domain)
    {
        return DomainApiRecordMap::GetInstance().Find(domain).value_or(DomainApiRecord{}).initState;
    }

    CGlobalHandler& handler = CGlobalHandler::GetInstance();
};

TEST_F(AboutAddress, IsAskedForOnceAndWaitsForAHostThatCanShowIt)
{
    site.SetUpServer();
    ServeAboutPage();
    RequestAbout();
    ASSERT_TRUE(PumpUntil([&] { return !handler.m_bAboutRequested; })) << "the host is not ready, so it may ask again";
    EXPECT_EQ(ConfigRequests(), 1u);
    EXPECT_EQ(InitStateOf(domain), InitState::NotInitialised) << "the domain was known, and not set up here";

    // Known now: the answer follows at once, without a thread or a request, and the page is shown.
    hostReady = 1;
    handler.m_bAboutRequested = true;
    const PageDialogCloser closer;
    RequestAbout();
    EXPECT_TRUE(handler.m_bAboutRequested);
    EXPECT_EQ(ConfigRequests(), 1u);
    EXPECT_THAT(closer.Captions(), ElementsAre(L"Welcome to Kelvane"));
    EXPECT_THAT(TraceLines(),
                Contains(StartsWith("CGlobalHandler::ShowvTLAboutDialog URL=[" + domainText + "/about?l=")));
}

// The page dialog answers script calls with what is the user's: a welcome page on another port of the service's host
// is another site's, and goes to the user's browser instead.
TEST_F(AboutAddress, AWelcomePageOffTheServiceGoesToTheBrowser)
{
    const std::wstring opened = BesideTheEditor(L"opened.txt");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"http\\shell\\open\\ddeexec");
    SetRegText(HKEY_CLASSES_ROOT, L"http\\shell\\open\\command", L"", L"cmd.exe /c echo %1>>\"" + opened + L"\"");
    const std::wstring otherPort = L"http://127.0.0.1:" + std::to_wstring(WinHttpUrl(domain).GetPort() + 1);
    site.SetUpServer();
    ServeAboutPageAt(otherPort + L"/about?l=%s");
    hostReady = 1;
    const PageDialogCloser closer;
    RequestAbout();
    ASSERT_TRUE(PumpUntil([&] { return ReadWholeFile(opened).value_or("").find('\n') != std::string::npos; }));
    EXPECT_THAT(ReadWholeFile(opened).value_or(""), StartsWith(WideToUtf8String(otherPort) + "/about?l="));
    EXPECT_THAT(closer.Captions(), IsEmpty());
}

TEST_F(AboutAddress, ADomainThatTheThreadSetUpItselfLeavesItsInitialState)
{
    ServeAboutPage();
    RequestAbout();
    ASSERT_TRUE(PumpUntil([&] { return InitStateOf(domain) == InitState::Initialised; }));
    EXPECT_THAT(library.Calls("InitServer"), testing::SizeIs(1));
    EXPECT_EQ(ConfigRequests(), 1u);
}

TEST_F(AboutAddress, APageThatTheServiceSwitchesOffIsAskedForAgainNextTime)
{
    site.SetUpServer();
    ServeAboutPage("0");
    RequestAbout();
    ASSERT_TRUE(Eventually([&] { return ConfigRequests() == 1; }));
    RequestAbout();
    ASSERT_TRUE(Eventually([&] { return ConfigRequests() == 2; }));
    PumpUntil([] { return true; });
    EXPECT_TRUE(handler.m_bAboutRequested) << "no address, so nothing to show or to ask again for";
}

TEST_F(AboutAddress, NothingIsAskedWhereThePageMayNotBeShown)
{
    site.SetUpServer();
    ServeAboutPage();
    SetRegBytes(HKEY_CURRENT_USER, PluginKey, L"CanShowVeltraAboutDialog", REG_DWORD, std::string(4, '\0'));
    RequestAbout();
    SetRegBytes(HKEY_CURRENT_USER, PluginKey, L"CanShowVeltraAboutDialog", REG_DWORD, std::string("\1\0\0\0", 4));
    PutPageEngineOfVersion(9);
    RequestAbout();
    PutPageEngineOfVersion(10);
    ASSERT_TRUE(
        CopyFileW(BesideTheEditor(L"PartialLibrary.dll").c_str(), BesideTheEditor(L"jhook.dll").c_str(), FALSE));
    const UniqueModule screenReader(LoadLibraryW(BesideTheEditor(L"jhook.dll").c_str()));
    RequestAbout();

    // Background work of the loaded plug-in may log its own ends meanwhile.
    std::vector<std::string> ends = TraceLinesWith(" End");
    std::erase_if(ends, [](const std::string& line) { return !line.starts_with("CTrackerWnd::"); });
    EXPECT_THAT(ends, ElementsAre("CTrackerWnd::DoGetvTLAboutURLMsg End: CanShowVeltraAboutDialog = 0",
                                  "CTrackerWnd::GetIeVersion End: IeVersion = 9"));
    EXPECT_THAT(TraceLines(), Contains("ScreenReaderRunning"));
    EXPECT_EQ(ConfigRequests(), 0u);
}

TEST_F(AboutAddress, ALookUpInTheMeantimeKeepsItsOwnDomainAndTheRequestItsOwn)
{
    ServeAboutPage();
    RequestAbout(); // its thread sets the server up, while look-ups run on the user-interface thread
    EXPECT_EQ(theApp.m_pTrackerWnd->GetDomainSync(L"http://elsewhere.example", true), L"");
    EXPECT_EQ(theApp.m_pTrackerWnd->GetDomainSync(domain, true), domain);
    ASSERT_TRUE(PumpUntil([&] { return InitStateOf(domain) == InitState::Initialised; }));
    ASSERT_EQ(ConfigRequests(), 1u);
    EXPECT_THAT(site.Web().Requests()[0], StartsWith("GET /vtlapi/v1/server/ad-config ")) << "at its own domain";
}

TEST_F(AboutAddress, TheWindowEndsOnlyAfterItsThread)
{
    site.SetUpServer();
    ServeAboutPage();
    RequestAbout();
    theApp.CloseTrackerWnd();
    EXPECT_EQ(ConfigRequests(), 1u) << "the thread had made its request when the window went";
}

TEST_F(AboutAddress, TheWindowEndsWithoutAThreadThatWaitsForTheServerToBeSetUp)
{
    ServeAboutPage();
    library.Hold("InitServer", true);
    RequestAbout();
    ASSERT_TRUE(Eventually([&] { return library.WaitingCalls("InitServer") > 0; }));
    theApp.CloseTrackerWnd();

    // Once the service answers, the thread goes on with the library that it holds, and nobody is told.
    library.Hold("InitServer", false);
    ASSERT_TRUE(Eventually([&] { return ConfigRequests() == 1; }));
}
} // namespace
