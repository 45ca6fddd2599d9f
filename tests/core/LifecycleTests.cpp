#include "base/HostResources.h"
#include "base/ThreadController.h"
#include "core/GlobalHandler.h"
#include "localservice/DataStorage.h"
#include "localservice/ServicePluginRecord.h"
#include "service/CloudLogin.h"
#include "tests/support/FunctionJob.h"
#include "tests/support/PluginTest.h"

#include <stdexcept>

namespace
{
using Lifecycle = PluginTest;

TEST_F(Lifecycle, ImportsTheTablesThatAreThereAndDoesWithoutTheRest)
{
    editor.tables.Publish({"Browser Extension HFT", 0}, HostHftNewTable(1));
    editor.tables.Publish({"VTLAD Extension HFT", 1}, HostHftNewTable(1));
    editor.tables.Publish({"login", 102}, HostHftNewTable(1));
    EXPECT_EQ(theApp.LoadStage, PluginStage::Constructed);
    Load();

    EXPECT_EQ(theApp.LoadStage, PluginStage::Initialised);
    EXPECT_TRUE(theApp.m_pBrowserInterface->IsPresent());
    EXPECT_TRUE(theApp.m_pADInterface->IsPresent());
    EXPECT_FALSE(theApp.m_pCloudLogin->IsPresent());
    EXPECT_FALSE(CGlobalHandler::GetInstance().m_bHighDpi);
}

TEST_F(Lifecycle, AnEmbeddedHostGetsNothingInitialised)
{
    editor.facts.embedded = true;
    EXPECT_EQ(editor.plugin.Load(PlugInMain), Outcome::InitRefused);
    EXPECT_EQ(theApp.LoadStage, PluginStage::Imported);
    EXPECT_FALSE(theApp.m_pThreadController || g_pDataStorage || g_hLangRes);
}

TEST_F(Lifecycle, AnExceptionIsLoggedAndNeverReachesTheHost)
{
    SwitchLogsOn();
    editor.tables.Serve(KRAppIsRunEmbedded, []() -> int { throw std::runtime_error("out of luck"); });
    EXPECT_EQ(editor.plugin.Load(PlugInMain), Outcome::InitRefused);
    EXPECT_THAT(TraceLines(), ElementsAre(AllOf(HasSubstr("PIInit"), EndsWith(": out of luck"))));
}

TEST_F(Lifecycle, AStepThatFailsDoesNotStopTheOnesAfterIt)
{
    editor.tables.Serve(HostAppRegisterDocEvents, [](const KR_DocEventCallbacksRec*) { throw std::bad_alloc(); });
    Load();
    EXPECT_TRUE(theApp.m_pThreadController);
}

TEST_F(Lifecycle, UnloadWithoutAWillQuitEventEndsAJobThatWaitsForTheQuitFlag)
{
    Load();
    std::atomic<bool> started = false;
    std::atomic<bool> sawQuitFlag = false;
    theApp.m_pThreadController->AddJob(MakeJob([&] {
        started = true;
        sawQuitFlag = Eventually(IsQuitting);
    }));
    ASSERT_TRUE(Eventually([&] { return started.load(); }));

    editor.plugin.Unload();
    EXPECT_TRUE(sawQuitFlag);
    EXPECT_FALSE(theApp.m_pThreadController || g_pDataStorage || g_hLangRes);
    CGlobalHandler::GetInstance().UnInit(); // a second time, it finds nothing to release
}

TEST_F(Lifecycle, UnloadStopsEachServicePluginBeforeItFreesIt)
{
    static constexpr wchar_t Library[] = L"msimg32.dll"; // any that nothing else here loads
    static int stoppedWhileLoaded = 0;
    Load();
    for (const bool hasStopEntry : {false, true})
    {
        auto record = std::make_unique<ServicePluginRecord>();
        record->module.Reset(LoadLibraryW(Library));
        if (hasStopEntry)
            record->entries.stopService = [] { return stoppedWhileLoaded += GetModuleHandleW(Library) != nullptr; };
        theApp.m_servicePluginLibs.push_back(std::move(record));
    }

    editor.plugin.Unload();
    EXPECT_EQ(stoppedWhileLoaded, 1);
    EXPECT_EQ(GetModuleHandleW(Library), nullptr);
    EXPECT_THAT(theApp.m_servicePluginLibs, IsEmpty());
}
} // namespace
