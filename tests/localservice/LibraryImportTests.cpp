#include "base/Files.h"
#include "localservice/KVTSDKImport.h"
#include "localservice/LocalServiceImport.h"
#include "service/MethodManager.h"
#include "service/VTLServerManager.h"
#include "service/VeltraServerManager.h"
#include "tests/support/PluginTest.h"

namespace
{
class LibraryImports : public PluginTest
{
protected:
    static std::wstring PathOf(const wchar_t* library) { return GetExecutableFolder() + L"\\" + library; }

    LibraryImports()
    {
        // The editor's folder is this test's own copy.
        DeleteFileW(PathOf(L"KVTSDK.dll").c_str());
        DeleteFileW(PathOf(L"LocalService.dll").c_str());
    }

    const std::string partialLibrary = ReadWholeFile(PathOf(L"PartialLibrary.dll")).value();
};

TEST_F(LibraryImports, AMissingOrDamagedLibraryIsNotLookedForElsewhereAndEveryCallFails)
{
    PutFile(PathOf(L"KVTSDK.dll"), "not a library");
    PutFile(L"C:\\elsewhere\\LocalService.dll", partialLibrary);
    SetCurrentDirectoryW(L"C:\\elsewhere");
    EXPECT_EQ(ModifyDocVersionCall(L"d", "t", "j"), -2) << "before the plug-in is initialised";
    Load();
    SwitchLogsOn();

    EXPECT_FALSE(g_pLocalServiceImport->IsLoaded());
    EXPECT_EQ(ModifyDocVersionCall(L"d", "t", "j"), -2);
    EXPECT_EQ(VeltraIsServiceLibraryLoaded(PublishedTable()), 0);
    EXPECT_EQ(ReleaseKVTWideString(nullptr), -2);
    EXPECT_EQ(GetRecordEndPointText(), L"");
    EXPECT_EQ(CVeltraServerManager::GetCurrentDomain(), L"");
    EXPECT_EQ(CVeltraServerManager::GetDomainByHost(L"h"), L"");
    EXPECT_EQ(CVeltraServerManager::GetWebServiceURLByHost(L"h", "k"), std::nullopt);
    EXPECT_FALSE(CVTLServerManager::SetUserToken(L"d", L"t"));
    EXPECT_THAT(TraceLines(), ElementsAre("CVeltraServerManager::GetWebServiceURLByHost",
                                          "CVTLServerManager::SetUserToken End: GetvTLServer nullptr"));
}

TEST_F(LibraryImports, AMissingExportFailsOnlyItsOwnCallsAndUnloadDisconnectsAndFrees)
{
    PutFile(PathOf(L"KVTSDK.dll"), partialLibrary);
    PutFile(PathOf(L"LocalService.dll"), partialLibrary);
    Load();
    UniqueModule library(LoadLibraryW(PathOf(L"LocalService.dll").c_str()));
    const auto lastCall = FindExport<const char*()>(library.Get(), "LastCall");

    EXPECT_EQ(ModifyDocVersionCall(L"é", "t", "j"), 42);
    EXPECT_STREQ(lastCall(), "modify é t j");
    EXPECT_EQ(AddUpdateNotificationDocCall(L"é", "t", "d", "v"), 42);
    EXPECT_STREQ(lastCall(), "add é t d v");
    EXPECT_EQ(DelUpdateNotificationDocCall(L"é", "t", "d", "v"), -2);
    EXPECT_EQ(VeltraIsServiceLibraryLoaded(PublishedTable()), 1);
    EXPECT_EQ(CVTLServerManager::GetvTLServer(L"d"), nullptr);

    editor.plugin.Unload();
    EXPECT_STREQ(lastCall(), "disconnect");
    EXPECT_EQ(VeltraIsServiceLibraryLoaded(PublishedTable()), 0);
    library.Reset();
    EXPECT_FALSE(GetModuleHandleW(L"LocalService.dll") || GetModuleHandleW(L"KVTSDK.dll"));
}
} // namespace
