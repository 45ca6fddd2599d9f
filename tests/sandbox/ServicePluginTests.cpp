// The stand-in service plug-in, loaded from where the plug-in looks for it.
#include "sandbox/localservice/LocalServiceLibrary.h"
#include "sdk/LocalService.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{
using State = sandbox::LocalServiceControl::State;
using Call = sandbox::LocalServiceControl::Call;

TEST(ServicePlugin, StartsTheLocalServiceUnlessItIsGoneForGood)
{
    const sandbox::LocalServiceLibrary loaded;
    sandbox::LocalServiceControl& service = loaded.Control();
    const UniqueModule plugin(
        LoadLibraryW((GetExecutableFolder() + L"\\plugins\\ServicePlugin\\VeltraService.dll").c_str()));
    const auto main = FindExport<ServicePluginApi::KLS_PlugInMain>(plugin.Get(), "KLS_PlugInMain");
    ASSERT_NE(main, nullptr);
    ServicePluginTable entries;
    EXPECT_EQ(main(&entries), 0);
    ASSERT_NE(entries.startService, nullptr);
    ASSERT_NE(entries.stopService, nullptr);
    EXPECT_EQ(entries.reserved1, nullptr);

    service.SetState(State::NotInstalled);
    EXPECT_EQ(entries.startService(2, 0), 0);
    EXPECT_EQ(service.CurrentState(), State::Running);

    service.SetState(State::Stopped);
    service.RunFromStatusQuery(sandbox::LocalServiceControl::NeverRuns);
    EXPECT_EQ(entries.startService(2, 0), 0) << "the plug-in repairs what the library cannot start";
    EXPECT_EQ(service.CurrentState(), State::Running);

    const auto connect = FindExport<LocalServiceApi::KLS_ConnectLocalService>(GetModuleHandleW(L"LocalService.dll"),
                                                                              "KLS_ConnectLocalService");
    EXPECT_EQ(connect(ConnectMode::LaunchedByPlugin), 0);
    EXPECT_EQ(entries.stopService(), 0);
    EXPECT_EQ(service.CurrentState(), State::Stopped);
    EXPECT_FALSE(service.IsLinked());

    service.SetState(State::Gone);
    EXPECT_EQ(entries.startService(2, 0), sandbox::LocalServiceControl::FailureCode);
    EXPECT_EQ(service.CurrentState(), State::Gone);
    EXPECT_THAT(service.Calls("startService"), ElementsAre(Call{"2", "0"}, Call{"2", "0"}, Call{"2", "0"}));
    EXPECT_THAT(service.Calls("stopService"), ElementsAre(Call{}));
}
} // namespace
