// The built Veltra.dll in the stand-in editor.
#include "base/DataPaths.h"
#include "base/HostStrings.h"
#include "sandbox/account/AccountPlugin.h"
#include "sandbox/browser/BrowserPlugin.h"
#include "sandbox/localservice/LocalServiceLibrary.h"
#include "sandbox/web/ServiceSite.h"
#include "sdk/VeltraTable.h"
#include "tests/support/HostTest.h"
#include "win/Module.h"

#include <algorithm>
#include <random>

namespace
{
using Loading = HostTest;
using Outcome = sandbox::PluginLoader::Outcome;

TEST_F(Loading, GoesThroughTheWholeSequenceWithoutAnyOtherPluginAndLeavesNothing)
{
    SwitchLogsOn();
    ASSERT_EQ(editor.plugin.LoadDll(), Outcome::Loaded);
    EXPECT_THAT(editor.plugin.transcript,
                ElementsAre("version " + std::to_string(0x0A010000), "handshake",
                            "names KelvaneInnerPluginVeltra Veltra", "publish", "import", "init", "ui", "unload"));
    const sandbox::Registrations& records = editor.registered;
    EXPECT_TRUE(records.appEvents && records.messageFilter && records.docEvents && records.serviceCallbacks);
    EXPECT_EQ(editor.handles[editor.tables.Find({"Veltra Extension HFT", 1})].size(), 29u);

    editor.plugin.Unload();
    // The trace log's marker watch ends on its own once the unload has told it to, and lets the module go last.
    EXPECT_TRUE(Eventually([] { return !GetModuleHandleW(L"Veltra.dll"); }));
    EXPECT_THAT(TraceLines(),
                ElementsAre("Veltra Plugin PIInit Begin", "BK ThreadController CREATE", "readerHistoryInfo",
                            StartsWith("readerHistoryInfo fileFind error "), "Veltra Plugin PIInit End",
                            "Veltra Plugin PIUnload Begin", "BKThreadController EndAllThread BEGIN", //
                            "BKThreadController EndAllThread BEGIN",                                 //
                            "BKThreadController DESTROY", "writeHistoryInfo", "Veltra Plugin PIUnload End"));
    EXPECT_THAT(TimingLines(), testing::ElementsAreArray<std::string>({
                                   "-------------------------------------------------",
                                   "-------------------Start-------------------------",
                                   "PIInit begin",
                                   "CGlobalHandler::Init begin",
                                   "InitRegBrowserValue begin",
                                   "InitRegBrowserValue end",
                                   "InitEvent begin",
                                   "InitEvent end",
                                   "SaveDeviceModel begin",
                                   "SaveDeviceModel end",
                                   "InitEvent begin",
                                   "InitEvent end",
                                   "GetLocalCollectStrategy begin",
                                   "GetLocalCollectStrategy end",
                                   "new CKC_ThreadController begin",
                                   "new CKC_ThreadController end",
                                   "CGlobalHandler::Init end",
                                   "PIInit end",
                                   "CreateTooltipWnd begin",
                                   "CreateTooltipWnd end",
                                   "PIUnload begin",
                                   "UnInit begin",
                                   "ModalWindows::EndAll begin",
                                   "ModalWindows::EndAll end",
                                   "HostGate::WaitForCalls begin",
                                   "HostGate::WaitForCalls end",
                                   "m_pThreadController->EndAllThread begin",
                                   "m_pThreadController->EndAllThread end",
                                   "CDataStorage::CloseDataStorageThread begin",
                                   "CDataStorage::CloseDataStorageThread end",
                                   "m_pLocalService->DisConnectLocalService begin",
                                   "m_pLocalService->DisConnectLocalService end",
                                   "theApp.CloseTrackerWnd begin",
                                   "theApp.CloseTrackerWnd end",
                                   "theApp.CloseTooltipWnd begin",
                                   "theApp.CloseTooltipWnd end",
                                   "UnInit end",
                                   "UnLoadExtenLibrary begin",
                                   "UnLoadExtenLibrary end",
                                   "PIUnload end",
                                   "-------------------------------------------------",
                                   "-------------------End---------------------------",
                               }));
}

TEST_F(Loading, ReachesTheServiceForAnotherPluginAndGivesEveryTextBack)
{
    const sandbox::ServiceSite site(sandbox::WebServer::Start("127.0.0.1", 0));
    const wchar_t* const domain = site.Address().c_str();
    sandbox::AccountPlugin account(domain, site.Library());
    ASSERT_EQ(editor.plugin.LoadDll(), Outcome::Loaded);
    site.SetUpServer();

    const Hft table = editor.tables.Find(VeltraTable);
    EXPECT_EQ(VeltraIsServiceLibraryLoaded(table), 1);
    EXPECT_THAT(AskBytes(VeltraGetDeviceInfoText, table), StartsWith("deviceName:"));
    EXPECT_THAT(AskText(VeltraGetWebServiceURL, table, domain, CHostByteString("kvt_site_setting").Get()),
                StartsWith(site.Address() + L"/settings"));

    editor.plugin.Unload();
    EXPECT_EQ(site.Library().OutstandingTexts(), 0u);
}

// The plug-in knows a page of the service by its host, without the port: the service must listen on port 80, here on a
// loopback address of its own.
std::unique_ptr<sandbox::WebServer> StartOnPort80()
{
    std::random_device random;
    std::string address = "127";
    for (int part = 0; part < 3; ++part)
        address += "." + std::to_string(1 + random() % 254);
    return sandbox::WebServer::Start(address, 80);
}

TEST_F(Loading, PublishesEveryEntryAndOpensTheServicesPagesForAnotherPlugin)
{
    std::unique_ptr<sandbox::WebServer> server = StartOnPort80();
    ASSERT_TRUE(server);
    const sandbox::ServiceSite site(std::move(server));
    const std::wstring& domain = site.Address();
    sandbox::AccountPlugin account(domain, site.Library());
    sandbox::BrowserPlugin browser(site.Library());
    for (const auto& [name, value] : {std::pair{L"NotPromptSelTabOrBrowser", 1}, std::pair{L"SelTabOrBrowser", 0}})
        SetRegBytes(HKEY_CURRENT_USER, PluginKey, name, REG_DWORD, {reinterpret_cast<const char*>(&value), 4});
    ASSERT_EQ(editor.plugin.LoadDll(), Outcome::Loaded);
    site.SetUpServer();
    const Hft table = editor.tables.Find(VeltraTable);
    for (int selector = 0; selector < VeltraTableSize; ++selector)
        EXPECT_NE(HostHftGetEntry(table, selector), nullptr) << "entry " << selector;
    // Once the pages have loaded.
    const auto shownPage = [&] {
        EXPECT_TRUE(PumpUntil([&] {
            return std::ranges::none_of(browser.views, [](const auto& view) { return view->HasStepsToTake(); });
        }));
        return browser.views.empty() ? L""s : browser.views.back()->Url();
    };

    // Any address of the service, in the home-page tab; no other, since the tab answers script calls.
    EXPECT_EQ(VeltraOpenUrlInTab(table, CHostWideString(L"file:///C:/windows/win.ini").Get(),
                                 CHostWideString(L"1").Get(), CHostWideString(L"").Get()),
              1);
    EXPECT_THAT(editor.pages, IsEmpty());
    // The document's home page with the current token closes it.
    const std::wstring homePage = domain + L"/document?docId=1&access-token=&from=%2Feditor";
    EXPECT_EQ(VeltraOpenUrlInTab(table, CHostWideString(homePage).Get(), CHostWideString(L"1").Get(),
                                 CHostWideString(L"").Get()),
              1);
    ASSERT_THAT(editor.pages, testing::SizeIs(1));
    EXPECT_EQ(shownPage(), homePage);
    EXPECT_EQ(VeltraCloseHomePage(table, domain.c_str(), CHostByteString("2").Get()), 0);
    EXPECT_THAT(editor.pages, testing::SizeIs(1)) << "another document's home page stays";
    EXPECT_EQ(VeltraCloseHomePage(table, domain.c_str(), CHostByteString("1").Get()), 0);
    EXPECT_THAT(editor.pages, IsEmpty());

    // The profile and the message center share a tab.
    VeltraShowUserProfileTab(table, domain.c_str());
    ASSERT_THAT(editor.pages, testing::SizeIs(1));
    EXPECT_EQ(editor.pages[0]->Title(), L"Personal Homepage");
    EXPECT_THAT(shownPage(), StartsWith(domain + L"/profile?"));
    VeltraOpenMsgCenterTab(table, domain.c_str());
    EXPECT_THAT(editor.pages, testing::SizeIs(1));
    EXPECT_THAT(shownPage(), StartsWith(domain + L"/messages?"));

    editor.plugin.Unload();
    EXPECT_EQ(site.Library().OutstandingTexts(), 0u);
}

// A job of the first load that waits on the service outlives its unload and keeps the module loaded, so that the
// second load finds whatever the first one left in it. The second starts the local service as the first did, through
// the service plug-in, and keeps it running.
TEST_F(Loading, ASecondLoadStartsAfreshWhileAJobOfTheFirstStillWaits)
{
    using State = sandbox::LocalServiceControl::State;
    const sandbox::ServiceSite site(sandbox::WebServer::Start("127.0.0.1", 0));
    sandbox::AccountPlugin account(site.Address(), site.Library());
    const sandbox::LocalServiceLibrary localService;
    sandbox::LocalServiceControl& service = localService.Control();
    site.Library().Hold("LoadcAppID", true);
    // The n-th load.
    const auto loadAndStart = [&](int load) {
        service.SetState(State::NotInstalled);
        ASSERT_EQ(editor.plugin.LoadDll(), Outcome::Loaded);
        site.SetUpServer();
        account.AnnounceServer(site.Library());
        // The application id's job comes after the local service's start. Each load's waits.
        ASSERT_TRUE(PumpUntil([&] { return site.Library().WaitingCalls("LoadcAppID") == load; }));
        EXPECT_THAT(service.Calls("startService"), testing::SizeIs(load));
        EXPECT_EQ(service.CurrentState(), State::Running);
        EXPECT_TRUE(service.IsLinked());
    };

    loadAndStart(1);
    editor.plugin.Unload();
    EXPECT_THAT(service.Calls("stopService"), testing::SizeIs(1));
    ASSERT_NE(GetModuleHandleW(L"Veltra.dll"), nullptr) << "the waiting job holds it";

    loadAndStart(2);
    EXPECT_THAT(service.Calls("stopService"), testing::SizeIs(1)) << "nothing stopped the new start";
    site.Library().ReleaseHolds();
    editor.plugin.Unload();
    EXPECT_TRUE(Eventually([] { return !GetModuleHandleW(L"Veltra.dll"); }));
    EXPECT_EQ(site.Library().OutstandingTexts(), 0u);
}

// The JSON reader throws over this file, so it also shows that exceptions work inside the DLL.
TEST_F(Loading, SurvivesACacheFileThatIsNestedTooDeeply)
{
    SwitchLogsOn();
    PutFile(GetCollectStrategyFilePath(L""), std::string(100'000, '['));
    EXPECT_EQ(editor.plugin.LoadDll(), Outcome::Loaded);
    editor.plugin.Unload();
    EXPECT_THAT(TraceLines(), Not(Contains(StartsWith("Exception"))));
}

// Without either library the plug-in can do nothing, so it says which one is missing and closes the editor.
TEST_F(Loading, AMissingServiceLibraryIsNamedAndTheEditorCloses)
{
    const struct
    {
        const wchar_t* library;
        const wchar_t* message;
    } cases[] = {
        {L"KVTSDK.dll", L"KVTSDK.dll is not available. Please reinstall Kelvane LumoraPDF."},
        {L"LocalService.dll", L"LocalService.dll is not availalbe. Please reinstall Kelvane LumoraPDF."},
    };
    for (const auto& [library, message] : cases)
    {
        const std::wstring path = GetExecutableFolder() + L"\\" + library;
        const std::wstring aside = path + L".aside";
        ASSERT_TRUE(MoveFileW(path.c_str(), aside.c_str()));
        messages.clear();
        ASSERT_EQ(editor.plugin.LoadDll(), Outcome::Loaded);
        ASSERT_THAT(messages, testing::SizeIs(1)) << library;
        EXPECT_EQ(messages[0].text, message);
        EXPECT_EQ(messages[0].parent, editor.frame.Handle());
        bool closing = false;
        EXPECT_TRUE(Eventually([&] {
            for (MSG queued; !closing && PeekMessageW(&queued, nullptr, 0, 0, PM_REMOVE);)
                closing = queued.message == WM_CLOSE && queued.hwnd == editor.frame.Handle();
            return closing;
        })) << library
            << ": the frame was asked to close";
        editor.plugin.Unload();
        ASSERT_TRUE(MoveFileW(aside.c_str(), path.c_str()));
    }
}

TEST_F(Loading, AnOlderSdkIsRefusedAndNothingRegistered)
{
    for (const int version : {0x8000, -1})
    {
        editor.plugin.offeredVersion = version;
        EXPECT_EQ(editor.plugin.LoadDll(), Outcome::SetupRefused);
        EXPECT_THAT(editor.plugin.transcript, IsEmpty());
        editor.plugin.Unload();
    }
}

TEST_F(Loading, AnEmbeddedHostIsRefusedAndCanStillUnload)
{
    SwitchLogsOn();
    editor.facts.embedded = true;
    EXPECT_EQ(editor.plugin.LoadDll(), Outcome::InitRefused);
    EXPECT_EQ(editor.registered.appEvents, nullptr);

    editor.plugin.Unload();
    EXPECT_THAT(TraceLines(), ElementsAre("Veltra PIInit end 1, KRAppIsRunEmbedded", "Veltra Plugin PIUnload Begin",
                                          "Veltra Plugin PIUnload End"));
    EXPECT_THAT(TimingLines(), Contains("PIInit end"));
}
} // namespace
