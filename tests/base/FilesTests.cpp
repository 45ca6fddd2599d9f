#include "base/DataPaths.h"
#include "base/DocumentFacts.h"
#include "base/Files.h"
#include "sandbox/editor/Documents.h"
#include "tests/support/HostTest.h"

#include <filesystem>

using Files = HostTest;

TEST_F(Files, FoldersAreMadeLevelByLevelAndToldFromFiles)
{
    EXPECT_TRUE(CreateDirectoryPath(L"C:\\a\\\\b\\文\\"));
    EXPECT_TRUE(CreateDirectoryPath(L"C:\\a\\b\\文"));
    for (const wchar_t* folder : {L"C:\\a\\b", L"C:\\a\\b\\", L"C:\\a\\b/"})
        EXPECT_TRUE(DirectoryExists(folder) && PathExists(folder));

    PutFile(L"C:\\a\\file");
    EXPECT_TRUE(PathExists(L"C:\\a\\file"));
    EXPECT_FALSE(DirectoryExists(L"C:\\a\\file"));
    EXPECT_FALSE(CreateDirectoryPath(L"C:\\a\\file\\below"));
    EXPECT_FALSE(PathExists(L""));
    EXPECT_FALSE(PathExists(L"C:\\" + std::wstring(5000, L'x')));
}

TEST_F(Files, FileNameIsWhatFollowsTheLastFolder)
{
    EXPECT_EQ(GetFileNameFromPath(L"C:\\a/b.c.pdf"), L"b.c.pdf");
    EXPECT_EQ(GetFileNameFromPath(L"C:b.pdf"), L"b.pdf");
    EXPECT_EQ(GetFileNameFromPath(L"C:\\a\\"), L"");
}

TEST_F(Files, OutputPathIsFreeAndBesideTheDocument)
{
    for (const wchar_t* taken : {L"plan.pdf", L"plan(1).pdf", L"report", L"other(1).vtl"})
        PutFile(L"C:\\a.b\\"s + taken);

    const struct
    {
        std::wstring name, suffix;
        bool trackedExtension;
        std::wstring output;
    } cases[] = {
        {L"plan.pdf", L"", true, L"plan.vtl"},
        {L"plan.pdf", L"", false, L"plan(2).pdf"},
        {L"plan.v2.PDF", L"_cloned", false, L"plan.v2_cloned.PDF"},
        {L"other.pdf", L"", true, L"other.vtl"},
        {L"report", L"_cloned", true, L"report(1)"}, // the full stop in the folder's name starts no extension
    };
    for (const auto& [name, suffix, trackedExtension, output] : cases)
    {
        editor.facts.usesTrackedExtension = trackedExtension;
        EXPECT_EQ(GetVTLOutputPath(sandbox::AddDocument({L"C:\\a.b\\" + name}), suffix), L"C:\\a.b\\" + output);
    }
}

TEST_F(Files, AWriteReplacesTheWholeFileOrNothing)
{
    const std::wstring path = L"C:\\a\\file";
    PutFile(path, "a long first text");
    EXPECT_TRUE(WriteWholeFile(path, "two\0\r\n"s));
    {
        const UniqueKernelHandle reader(
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        EXPECT_FALSE(WriteWholeFile(path, "three"));
    }
    EXPECT_EQ(ReadWholeFile(path), "two\0\r\n"s);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(L"C:\\a"), {}), 1) << "a draft was left behind";
    EXPECT_EQ(ReadWholeFile(L"C:\\a\\missing"), std::nullopt);
}

TEST_F(Files, AFileLargerThanAnyOfOursIsNotReadWhole)
{
    const std::wstring path = L"C:\\a\\large";
    PutLargeFile(path, WholeFileLimit);
    EXPECT_EQ(ReadWholeFile(path).value_or("").size(), WholeFileLimit);
    PutLargeFile(path, WholeFileLimit + 1);
    EXPECT_EQ(ReadWholeFile(path), std::nullopt);
    EXPECT_EQ(ReadFileSize(path), WholeFileLimit + 1);
}

TEST_F(Files, DataFilesLieBelowTheFoldersOfTheHostProduct)
{
    const std::wstring user = L"C:\\users\\sandbox\\AppData\\Roaming\\Kelvane Software\\";
    const std::wstring everyone = L"C:\\users\\Public\\Kelvane Software\\";
    const std::wstring machine = L"C:\\ProgramData\\Kelvane Software\\";
    const struct
    {
        std::string appName;
        std::wstring data, log, history;
    } hosts[] = {
        {"Kelvane LumoraPDF", L"Kelvane LumoraPDF", L"Kelvane Lumora", L"Kelvane LumoraPDF"},
        {"Lésér", L"Kelvane Reader", L"Kelvane Reader", L"Lésér"},
        {"", L"Kelvane Reader", L"Kelvane Reader", L"Kelvane Lumora"},
    };
    for (const auto& host : hosts)
    {
        editor.facts.name = host.appName;
        const std::pair<std::wstring, std::wstring> paths[] = {
            {GetAppIdFilePath(), user + host.data + L"\\Veltra\\cAppID.host"},
            {GetDocIdFilePath(), user + host.data + L"\\Veltra\\cDocID.host"},
            {GetTimingLogFilePath(), user + host.data + L"\\Log\\VeltraPlugin.Log"},
            {GetDownloadHistoryFilePath(), user + host.history + L"\\cacheData\\download.Tmp"},
            {GetDeviceModelFilePath(), everyone + host.data + L"\\Veltra\\DeviceModel.host"},
            {GetCollectStrategyFilePath(L""), everyone + host.data + L"\\Veltra\\CollectStrategy.host"},
            {GetLogFolder() + L"log.lib", machine + host.log + L"\\\\KelvaneVeltra\\\\Log\\log.lib"},
        };
        for (const auto& [path, expected] : paths)
        {
            EXPECT_EQ(path, expected);
            EXPECT_TRUE(DirectoryExists(path.substr(0, path.rfind(L'\\'))) && !PathExists(path));
        }
    }
}

TEST_F(Files, AServersStrategyFileIsNamedAfterItsHostAndStaysInTheFolder)
{
    const auto nameFor = [](const wchar_t* address) {
        return GetCollectStrategyFilePath(address).substr(GetCollectStrategyFilePath(L"").rfind(L'\\') + 1);
    };
    EXPECT_EQ(nameFor(L"https://a.example:8443/x"), L"CollectStrategy_a.example.host");
    EXPECT_EQ(nameFor(L"no address"), L"CollectStrategy_.host");
    EXPECT_EQ(nameFor(L"http://a\\..\\..\\b").find_first_of(L"\\/"), std::wstring::npos);
}
