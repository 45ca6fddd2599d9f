// Damaged outside input fed to the download's readers: the history file and a response's headers.
#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/HistoryCipher.h"
#include "base/HostCrypto.h"
#include "base/Json.h"
#include "base/Text.h"
#include "download/DownloadFileName.h"
#include "download/DownloadHistory.h"
#include "download/DownloadTask.h"
#include "tests/support/Mutations.h"
#include "tests/support/PluginTest.h"

namespace
{
class DownloadMutations : public PluginTest
{
protected:
    void SetUp() override { Load(); }

    // The list of a damaged file is only of whole entries, and reading it leaves the file as it was.
    void ExpectOnlyWholeEntries(const std::string& stored)
    {
        PutFile(path, stored);
        CDownloadHistory history;
        static_cast<void>(history.HasHistory());
        for (const std::unique_ptr<CDownloadPDF>& task : history.Load())
        {
            const DownloadFileInfo& info = task->GetFileInfo();
            EXPECT_FALSE(info.FileLink.empty() || info.FileName.empty() || info.FileFolder.empty());
            EXPECT_NE(info.FileSize, 0u);
        }
        EXPECT_EQ(ReadWholeFile(path), stored);
    }

    const std::wstring path = GetDownloadHistoryFilePath();
};

TEST_F(DownloadMutations, ADamagedHistoryGivesOnlyWholeEntriesAndStaysAsItWas)
{
    const std::string entries =
        R"([{"FileFolder":"C:\\D","FileLink":"http://127.0.0.1/a?access_token=dpapi:AAAA&v=2","FileName":"a.pdf",)"
        R"("FilePath":"C:\\D\\a.pdf","FileSize":4096,"State":3},)"
        R"({"FileFolder":"C:\\D","FileLink":"http://127.0.0.1/b","FileName":"b.pdf","FilePath":"","FileSize":-5,"State":1}])";
    const auto stored = [](const std::string& entriesText) {
        Json::Value outer;
        outer["historyInfo"] = entriesText;
        outer["md5"] = ComputeEncodedDigest(entriesText);
        return AESEncryptString(WriteCompactJson(outer));
    };

    // Entries that pass their digest reach the reader of entries; a damaged stored form stops before it.
    mutations::Mutator inner(entries);
    for (const std::string& text : inner.Take(150))
        ExpectOnlyWholeEntries(stored(text));
    mutations::Mutator outer(stored(entries));
    for (const std::string& text : outer.Take(150))
        ExpectOnlyWholeEntries(text);
}

TEST(DownloadHeaderMutations, DamagedHeadersGiveAHarmlessNameAndALengthThatFits)
{
    const std::string headers = "HTTP/1.1 200 OK\r\nContent-Length: 4096\r\nContent-Type: application/pdf\r\n"
                                "Content-Disposition: attachment; filename=\"r%C3%A9port+2.pdf\"\r\n\r\n";
    mutations::Mutator mutator(headers);
    for (const std::string& text : mutator.Take(400))
    {
        const std::wstring raw = MultiByteToWideString(text);
        const std::wstring name = ReadDownloadFileName(raw);
        EXPECT_EQ(name.find_first_of(L"\\/:*?\"<>|"), name.npos) << text;
        EXPECT_TRUE(name.empty() || (name.back() != L'.' && name.back() != L' ')) << text;
        EXPECT_NE(ReadDownloadLength(raw), 0u) << text;
    }
}
} // namespace
