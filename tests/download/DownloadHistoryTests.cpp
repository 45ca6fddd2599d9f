/*
 * Checks that the download list can be written to its file and read back by a later run, and that
 * a damaged file counts as no history. A test either lets one CDownloadHistory save tasks and a
 * fresh one load them, or writes the file itself to control the entries. Load must come before
 * Save on the same object, because a Save without it reports success and leaves the file as it
 * was.
 */
#include "base/DataPaths.h"
#include "base/Encoding.h"
#include "base/Files.h"
#include "base/HistoryCipher.h"
#include "base/HostCrypto.h"
#include "base/Json.h"
#include "download/DownloadHistory.h"
#include "download/DownloadTask.h"
#include "tests/support/PluginTest.h"

namespace
{
class DownloadHistory : public PluginTest
{
protected:
    // PluginTest's Load, not the one of CDownloadHistory, which the tests call themselves because
    // it decides what Save does.
    void SetUp() override { Load(); }

    static std::unique_ptr<CDownloadPDF> Task(DownloadFileInfo info)
    {
        auto task = std::make_unique<CDownloadPDF>(info.FileLink, info.State);
        task->SetFileInfo(std::move(info));
        return task;
    }

    // A file as any version of the plug-in writes it.
    void PutHistory(const std::string& entries) const
    {
        // The digest covers the entries together with their closing line feed, so both fields must
        // be built from the same text.
        Json::Value outer;
        outer["historyInfo"] = entries + "\n";
        outer["md5"] = ComputeEncodedDigest(entries + "\n");
        PutFile(path, AESEncryptString(WriteCompactJson(outer)));
    }

    static DownloadFileInfo Info(const std::wstring& link, const std::wstring& name, std::uint32_t size,
                                 DownloadState state)
    {
        return {link, name, L"C:\\Downloads", L"C:\\Downloads\\" + name, size, state};
    }

    // The token stands in the middle of the query, so the link read back proves that both the
    // token and the part after it are restored.
    const std::wstring path = GetDownloadHistoryFilePath();
    const std::wstring link = L"http://127.0.0.1/files/a?access_token=secret-token&v=2";
};

TEST_F(DownloadHistory, TheListComesBackWithItsStatesAndTheTokenStaysHidden)
{
    const std::unique_ptr<CDownloadPDF> finished = Task(Info(link, L"big.iso", 3'000'000'000, DownloadState::Finished));
    const std::unique_ptr<CDownloadPDF> running = Task(Info(link, L"b.pdf", 4096, DownloadState::Downloading));
    CDownloadHistory history;
    EXPECT_TRUE(history.Load().empty());
    ASSERT_TRUE(history.Save({finished.get(), running.get()}));
    // Saving changes the task itself and not just its stored entry: a task built as Downloading
    // reports NotStarted afterwards.
    EXPECT_EQ(running->GetState(), DownloadState::NotStarted);

    const std::string stored = Base64Decode(ReadWholeFile(path).value_or(""));
    // Sizes are stored as signed 32-bit numbers: 3000000000 - 4294967296 = -1294967296. Loading
    // has to turn that back into the unsigned size checked below.
    EXPECT_THAT(stored, HasSubstr("-1294967296"));
    EXPECT_THAT(stored, Not(HasSubstr("secret-token")));

    CDownloadHistory nextRun;
    EXPECT_TRUE(nextRun.HasHistory());
    const auto tasks = nextRun.Load();
    ASSERT_EQ(tasks.size(), 2u);
    const DownloadFileInfo first = tasks[0]->GetFileInfo();
    EXPECT_EQ(first.FileLink, link);
    EXPECT_EQ(first.FileName, L"big.iso");
    EXPECT_EQ(first.FileFolder, L"C:\\Downloads");
    EXPECT_EQ(first.FilePath, L"C:\\Downloads\\big.iso");
    EXPECT_EQ(first.FileSize, 3'000'000'000u);
    EXPECT_EQ(tasks[0]->GetState(), DownloadState::Finished);
    EXPECT_EQ(tasks[1]->GetFileInfo().FileName, L"b.pdf");
    EXPECT_EQ(tasks[1]->GetState(), DownloadState::NotStarted);
    // Unfinished tasks wait for the user's restart.
    EXPECT_EQ(tasks[1]->GetUrl(), L"");

    // An empty list leaves no file.
    ASSERT_TRUE(nextRun.Save({}));
    EXPECT_FALSE(PathExists(path));
}

TEST_F(DownloadHistory, TheFileBreaksItsLinesWithCrCrLfAndEveryFormOfBreakReadsBack)
{
    const std::unique_ptr<CDownloadPDF> task = Task(Info(link, L"a.pdf", 5, DownloadState::Finished));
    CDownloadHistory writer;
    writer.Load();
    ASSERT_TRUE(writer.Save({task.get()}));
    const std::string stored = ReadWholeFile(path).value();

    // The search goes on behind the inserted break. "\r\r\n" itself contains "\r\n", so looking
    // again from the same place would find the new pair and never end.
    const auto breaking = [](std::string text, const std::string& lineBreak) {
        for (size_t at = text.find("\r\n"); at != text.npos; at = text.find("\r\n", at + lineBreak.size()))
            text.replace(at, 2, lineBreak);
        return text;
    };
    const std::string encoded = Base64Encode(Base64Decode(stored));
    // Without a break in the text the four forms tried below would all be the same and prove
    // nothing.
    ASSERT_THAT(encoded, HasSubstr("\r\n"));
    EXPECT_EQ(stored, breaking(encoded, "\r\r\n"));

    for (const std::string& lineBreak : {"\r\r\n"s, "\r\n"s, "\n"s, ""s})
    {
        PutFile(path, breaking(encoded, lineBreak));
        const auto tasks = CDownloadHistory().Load();
        ASSERT_EQ(tasks.size(), 1u) << testing::PrintToString(lineBreak);
        EXPECT_EQ(tasks[0]->GetFileInfo().FileName, L"a.pdf");
    }
}

TEST_F(DownloadHistory, ARunThatNeverLoadedTheListLeavesTheFileAlone)
{
    PutHistory(R"([{"FileFolder":"C:\\D","FileLink":"http://x/a","FileName":"a.pdf","FilePath":"C:\\D\\a.pdf",)"
               R"("FileSize":5,"State":3}])");
    const std::optional<std::string> before = ReadWholeFile(path);
    CDownloadHistory history;
    // HasHistory reads the file but does not count as loading the list. If it did, the empty Save
    // would delete the file, as it does at the end of the first test.
    EXPECT_TRUE(history.HasHistory());
    EXPECT_TRUE(history.Save({}));
    EXPECT_EQ(ReadWholeFile(path), before);
}

TEST_F(DownloadHistory, AnOldEntryWithAClearTokenStillReads)
{
    // A bad entry costs itself and not the list: an empty name, a size of zero, a size beyond 32
    // bits and a bare string are passed over, and the first entry still loads.
    PutHistory(R"([{"FileFolder":"C:\\D","FileLink":"http://x/a?access_token=clear&v=1","FileName":"a.pdf",)"
               R"("FilePath":"C:\\D\\a.pdf","FileSize":5,"State":1},)"
               R"({"FileFolder":"C:\\D","FileLink":"http://x/b","FileName":"","FileSize":5},)"
               R"({"FileFolder":"C:\\D","FileLink":"http://x/c","FileName":"c.pdf","FileSize":0},)"
               R"({"FileFolder":"C:\\D","FileLink":"http://x/d","FileName":"d.pdf","FileSize":"99999999999"},)"
               R"("not an entry"])");
    const auto tasks = CDownloadHistory().Load();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0]->GetFileInfo().FileLink, L"http://x/a?access_token=clear&v=1");
}

TEST_F(DownloadHistory, ADamagedFileIsNoHistory)
{
    const std::unique_ptr<CDownloadPDF> task = Task(Info(link, L"a.pdf", 5, DownloadState::Finished));
    CDownloadHistory writer;
    writer.Load();
    ASSERT_TRUE(writer.Save({task.get()}));
    const std::string good = ReadWholeFile(path).value();

    // One character of the entries, of the digest, of the cipher block; a cut; a file that says null.
    const std::string plain = Base64Decode(good);
    // Flips the lowest bit of one byte, so the length stays the same; the "a" of "a.pdf" becomes a
    // backtick, which is still valid JSON, and just the digest can tell.
    const auto changed = [&](size_t place) {
        std::string text = plain;
        text[place] ^= 1;
        return Base64Encode(text);
    };
    // The searched text "md5":" is seven characters long, so adding 8 lands on the second
    // character of the digest.
    for (const std::string& damaged : {changed(plain.find("a.pdf")), changed(plain.find("\"md5\":\"") + 8), changed(3),
                                       good.substr(0, good.size() / 2), std::string("null"), std::string("")})
    {
        PutFile(path, damaged);
        CDownloadHistory history;
        EXPECT_FALSE(history.HasHistory()) << damaged;
        EXPECT_TRUE(history.Load().empty()) << damaged;
    }
}
} // namespace
