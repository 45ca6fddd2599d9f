#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/HostStrings.h"
#include "sandbox/rights/RightsPlugin.h"
#include "tests/tracking/TrackingTest.h"
#include "tracking/DocEventHandler.h"
#include "tracking/TrackingIdReader.h"
#include "tracking/TrackingIds.h"

#include <memory>
#include <set>
#include <tuple>

namespace
{
using TrackingIdsTest = TrackingTest;

TEST(TrackingIdPaths, JoinTheDomainAndTheIdWithTheirSeparator)
{
    EXPECT_EQ(AppendDocIdPath(L"", L"id"), L"id");
    EXPECT_EQ(AppendVersionIdPath(L"", L"id"), L"id");
    EXPECT_EQ(AppendDocIdPath(L"d.example", L"id"), L"d.example/cDocID/id");
    EXPECT_EQ(AppendVersionIdPath(L"d.example/", L"id"), L"d.example//cVersionID/id");
    EXPECT_EQ(AppendDocIdPath(L"d", L""), L"d/cDocID/");
}

TEST(TrackingIdPaths, NewIdsAreDistinctGuidsInBraces)
{
    std::set<std::wstring> ids;
    for (int round = 0; round < 50; ++round)
    {
        const std::wstring id = NewGuidString();
        ASSERT_EQ(id.size(), 38u);
        EXPECT_EQ(id.find_first_not_of(L"0123456789ABCDEF", 1), 9u) << id;
        EXPECT_EQ(id.front(), L'{');
        EXPECT_EQ(id.back(), L'}');
        EXPECT_EQ(id.substr(9, 1) + id.substr(14, 1) + id.substr(19, 1) + id.substr(24, 1), L"----") << id;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 50u);
}

TEST_F(TrackingIdsTest, TheActiveDocumentsDomainOrElseTheCurrentOne)
{
    editor.activeDocument = nullptr;
    EXPECT_EQ(GetActiveDocDomain(), domain) << "no active document";
    const Document doc = sandbox::AddDocument({L"C:\\a.pdf"});
    EXPECT_EQ(GetActiveDocDomain(), domain) << "no record";
    theApp.SetDocRecord({.doc = doc, .endPoint = L"end point"});
    EXPECT_EQ(GetActiveDocDomain(), domain) << "no domain";
    theApp.SetDocRecord({.doc = doc, .domain = L"own"});
    EXPECT_EQ(GetActiveDocDomain(), L"own");

    EXPECT_EQ(MakeCurrentDomainPath("/cDocID/"), domainText + "/cDocID/");
    library.Fail("GetCurrentDomain");
    EXPECT_EQ(MakeCurrentDomainPath("/x"), "/x");
}

TEST_F(TrackingIdsTest, WritingStoresTheDomainCommitsAndTellsTheRightsPluginOfANewDocument)
{
    const Document doc = host.AddTrackedDocument(L"C:\\a.pdf", "old", "doc", "v1");
    WriteDocTrackingInfo(doc, {.domain = L"new"});
    EXPECT_EQ(host.StoreOf(doc).domain, "new");
    EXPECT_EQ(host.StoreOf(doc).docId, "doc");
    EXPECT_EQ(host.StoreOf(doc).commits, 1);

    WriteDocTrackingInfo(doc, {.docId = "d2", .versionId = "v2", .newDocument = true});
    EXPECT_EQ(host.StoreOf(doc).domain, domainText) << "the active document has no domain of its own";
    EXPECT_EQ(std::tie(host.StoreOf(doc).docId, host.StoreOf(doc).versionId), std::make_tuple("d2", "v2"));
    EXPECT_TRUE(host.StoreOf(doc).markedNew) << "and nobody to tell";

    host.StoreOf(doc).keepsIds = false;
    WriteDocTrackingInfo(doc, {.docId = "lost"});
    EXPECT_EQ(host.StoreOf(doc).docId, "d2");
}

class WithRightsPlugin : public TrackingTest
{
protected:
    sandbox::RightsPlugin rights;
};

TEST_F(WithRightsPlugin, HearsOnlyOfANewDocument)
{
    const Document doc = host.AddTrackedDocument(L"C:\\a.pdf", domainText, "doc", "v1");
    WriteDocTrackingInfo(doc, {.versionId = "v2"});
    EXPECT_THAT(rights.calls, IsEmpty());
    WriteDocTrackingInfo(doc, {.docId = "d2", .versionId = "v3", .newDocument = true});
    ASSERT_EQ(rights.calls.size(), 1u);
    EXPECT_EQ(rights.calls[0].path, L"C:\\a.pdf");
    EXPECT_EQ(rights.calls[0].reserved, 0);
    EXPECT_TRUE(host.StoreOf(doc).markedNew);
}

TEST_F(TrackingIdsTest, TheDocumentIdFileIsMadeOnceAndItsIdAskedFor)
{
    EXPECT_EQ(GetDocIdFileId(), "file-id");
    EXPECT_EQ(host.docIdFilePath, GetDocIdFilePath());
    EXPECT_EQ(ReadWholeFile(GetDocIdFilePath()), "");

    PutFile(GetDocIdFilePath(), "kept");
    host.docIdFileResult = -1;
    EXPECT_EQ(GetDocIdFileId(), "") << "both answers failed";
    host.docIdFileCheck = 0;
    EXPECT_EQ(GetDocIdFileId(), "file-id");
    EXPECT_EQ(ReadWholeFile(GetDocIdFilePath()), "kept");
}

TEST_F(TrackingIdsTest, ReadingGivesBothFormsOfTheIds)
{
    TrackedDocRecord record;
    const Document bare = host.AddTrackedDocument(L"C:\\a.pdf", "", "doc", "v1");
    ReadTrackingIds(sandbox::ObjectOf(bare).pdf, record);
    EXPECT_TRUE(record.tracked);
    EXPECT_EQ(std::tie(record.docIdUrl, record.versionIdUrl, record.domain), std::make_tuple(L"doc", L"v1", L""));

    const Document full = host.AddTrackedDocument(L"C:\\b.pdf", "d", "doc2", "v2");
    ReadTrackingIds(sandbox::ObjectOf(full).pdf, record);
    EXPECT_EQ(std::tie(record.docIdUrl, record.versionIdUrl), std::make_tuple(L"d/cDocID/doc2", L"d/cVersionID/v2"));

    record = {.tracked = true, .docId = L"kept"};
    ReadTrackingIds(sandbox::ObjectOf(sandbox::AddDocument({L"C:\\c.pdf"})).pdf, record);
    ReadTrackingIds(nullptr, record);
    EXPECT_TRUE(record.tracked) << "an untracked PDF changes nothing";
    EXPECT_EQ(record.docId, L"kept");
}

class WrappedFiles : public TrackingTest
{
protected:
    // A rights-management wrapper of the given type around an inner PDF.
    std::wstring Wrap(const std::string& type, const std::vector<std::string>& innerLines, int offsetShift = 0)
    {
        std::vector<std::string> lines = innerLines;
        lines.emplace_back("%%EOF");
        const std::string inner = TrackingHost::PdfText(lines);
        std::wstring path = GetLogFolder() + L"wrapped" + std::to_wstring(++m_files) + L".pdf";
        PutFile(path, inner + TrackingHost::PdfText({"wrapper " + type + " " +
                                                     std::to_string(static_cast<int>(inner.size()) + offsetShift)}));
        return path;
    }

    static TrackedDocRecord Read(const std::wstring& path)
    {
        TrackedDocRecord record;
        CDocEventHandler::ReadDocFileTrackingIds(record, path);
        return record;
    }

private:
    int m_files = 0;
};

TEST_F(WrappedFiles, TheInnerIdsAreReadOnlyForARightsManagedInnerPdf)
{
    const struct
    {
        const char* wrapper;
        const char* filter;
        const char* status;
        bool read;
    } cases[] = {
        {"MicrosoftIRMServices", "KelvaneRMSV2", "4", true},  {"KelvaneRMS", "KelvaneRMS", "4", true},
        {"KelvaneRMSV2", "MicrosoftIRMServices", "4", true},  {"MicrosoftIRMServices", "Standard", "4", false},
        {"MicrosoftIRMServices", "KelvaneRMSV2", "0", false}, {"SomeoneElses", "KelvaneRMSV2", "4", false},
        {"kelvanerms", "KelvaneRMSV2", "4", false},
    };
    for (const auto& test : cases)
    {
        const std::wstring path =
            Wrap(test.wrapper, {"status "s + test.status, "filter "s + test.filter, "ids d doc v1"});
        const TrackedDocRecord record = Read(path);
        EXPECT_EQ(record.tracked, test.read) << test.wrapper << " " << test.filter << " " << test.status;
        if (test.read)
        {
            EXPECT_EQ(record.versionIdUrl, L"d/cVersionID/v1");
        }
    }
}

TEST_F(WrappedFiles, AnOrdinaryPdfGivesNothingAndABrokenOneItsOwnIds)
{
    const std::wstring plain = GetLogFolder() + L"plain.pdf", broken = GetLogFolder() + L"broken.pdf";
    PutFile(plain, TrackingHost::PdfText({"ids d doc v1"}));
    PutFile(broken, TrackingHost::PdfText({"status 9", "ids d doc v1"}));
    EXPECT_FALSE(Read(plain).tracked) << "ids of an open document come from the host";
    EXPECT_EQ(Read(broken).docIdUrl, L"d/cDocID/doc");
    EXPECT_FALSE(Read(GetLogFolder() + L"missing.pdf").tracked);
    EXPECT_FALSE(Read(Wrap("KelvaneRMS", {"status 4", "filter KelvaneRMS", "ids d doc v1"}, -100000)).tracked)
        << "a wrapper that gives a negative inner length";
}

TEST_F(WrappedFiles, ThePayloadStreamServesOnlyWholeBlocksOfTheInnerPdf)
{
    const std::wstring path = Wrap("KelvaneRMS", {"status 4", "filter KelvaneRMS", "ids d doc v1"});
    const std::string file = *ReadWholeFile(path);
    const int payload = static_cast<int>(file.find("wrapper"));
    host.onStream = [&](const KR_FileReadCallbacksRec& stream) {
        void* const client = stream.clientData;
        EXPECT_EQ(stream.getSize(client), payload);
        std::string block(8, '\0');
        EXPECT_EQ(stream.readBlock(client, block.data(), 0, 8), 1);
        EXPECT_EQ(block, file.substr(0, 8));
        EXPECT_EQ(stream.readBlock(client, block.data(), payload - 8, 8), 1);
        EXPECT_EQ(block, file.substr(static_cast<size_t>(payload) - 8, 8));
        EXPECT_EQ(stream.readBlock(client, block.data(), 0, 0), 1);
        EXPECT_EQ(stream.readBlock(client, block.data(), payload - 4, 8), 0) << "past the inner PDF";
        EXPECT_EQ(stream.readBlock(client, block.data(), -1, 8), 0);
        EXPECT_EQ(stream.readBlock(client, block.data(), 0, -1), 0);
    };
    EXPECT_TRUE(Read(path).tracked);
}

TEST_F(WrappedFiles, AShortOrMissingFileReadsAsAFailure)
{
    // The wrapper claims more inner bytes than the file has.
    const std::wstring path = Wrap("KelvaneRMS", {"status 4", "filter KelvaneRMS", "ids d doc v1"}, 100);
    const int fileSize = static_cast<int>(ReadWholeFile(path)->size());
    host.streamBlockSize = 1 << 20;
    host.onStream = [&](const KR_FileReadCallbacksRec&) { ADD_FAILURE() << "the parser read a short stream"; };
    EXPECT_FALSE(Read(path).tracked);

    // The reader's own stream, probed before the host refuses to make it.
    static int probedSize = 0;
    static std::vector<int> probes;
    probedSize = fileSize;
    editor.tables.Serve(HostFileStreamNewReader, [](KR_FileReadCallbacksRec stream) -> HostFile {
        std::string block(16, '\0');
        probes = {stream.readBlock(stream.clientData, block.data(), probedSize - 8, 4),
                  stream.readBlock(stream.clientData, block.data(), probedSize + 8, 4),
                  stream.readBlock(stream.clientData, block.data(), probedSize - 2, 4)};
        return nullptr;
    });
    TrackedDocRecord record;
    ReadFileTrackingIds(path, fileSize + 100, record);
    EXPECT_THAT(probes, ElementsAre(1, 0, 0)) << "inside, past the end, and cut short";
    ReadFileTrackingIds(GetLogFolder() + L"gone.pdf", fileSize + 100, record);
    EXPECT_THAT(probes, ElementsAre(0, 0, 0)) << "a file that did not open";
    EXPECT_FALSE(record.tracked);
}

class TrackingIdEntries : public TrackingTest
{
protected:
    // What an entry leaves in a string that held "untouched".
    template <typename Entry, typename... Args>
    std::string Ask(Entry entry, Args... args)
    {
        CHostByteString text("untouched");
        entry(PublishedTable(), args..., text.Out());
        return text.Text();
    }
};

TEST_F(TrackingIdEntries, NewIdsTakeTheActiveDocumentsDomain)
{
    const Document doc = sandbox::AddDocument({L"C:\\a.pdf"});
    theApp.SetDocRecord({.doc = doc, .domain = L"own"});
    for (const auto entry : {VeltraNewTrackingId.Find(PublishedTable()), VeltraNewTrackingId2.Find(PublishedTable())})
    {
        CHostByteString text;
        entry(text.Out());
        EXPECT_THAT(text.Text(), StartsWith("own/cDocID/{"));
        EXPECT_EQ(text.Text().size(), 11u + 38u);
    }
    editor.activeDocument = nullptr;
    library.Fail("GetCurrentDomain");
    EXPECT_EQ(Ask(VeltraNewTrackingId).size(), 38u) << "the bare id";
}

TEST_F(TrackingIdEntries, IdUrlsComeOnlyFromTrackedPdfs)
{
    const Document tracked = host.AddTrackedDocument(L"C:\\a.pdf", "d", "doc", "v1");
    const Document plain = sandbox::AddDocument({L"C:\\b.pdf"});
    const Document idless = sandbox::AddDocument({L"C:\\c.pdf"});
    host.StoreOf(idless).keepsIds = false;

    EXPECT_EQ(Ask(VeltraGetViewDocIdURL, tracked), "d/cDocID/doc");
    EXPECT_EQ(Ask(VeltraGetViewVersionIdURL, tracked), "d/cVersionID/v1");
    EXPECT_EQ(Ask(VeltraGetDocIdURL, sandbox::ObjectOf(tracked).pdf), "d/cDocID/doc");
    EXPECT_EQ(Ask(VeltraGetVersionIdURL, sandbox::ObjectOf(tracked).pdf), "d/cVersionID/v1");
    for (const Document doc : {plain, idless})
    {
        EXPECT_EQ(Ask(VeltraGetViewDocIdURL, doc), "untouched");
        EXPECT_EQ(Ask(VeltraGetVersionIdURL, sandbox::ObjectOf(doc).pdf), "untouched");
        EXPECT_EQ(Ask(VeltraGetDocRecordEndPoint, sandbox::ObjectOf(doc).pdf), "untouched");
        EXPECT_EQ(VeltraIsTrackedDocument(PublishedTable(), doc), 0);
    }
    EXPECT_EQ(VeltraIsTrackedDocument(PublishedTable(), tracked), 1);
    EXPECT_EQ(Ask(VeltraGetVersionIdURL, PdfDocument()), "untouched");
}

TEST_F(TrackingIdEntries, SettingFromAUrlSplitsAtTheFirstSeparator)
{
    const Document doc = host.AddTrackedDocument(L"C:\\a.pdf", "old", "doc", "v1");
    const auto set = [&](const std::string& url, int updateRecord = 0) {
        CHostByteString text(url);
        VeltraSetDocIdFromURL(PublishedTable(), doc, text.Get(), updateRecord);
        return text.Text();
    };
    EXPECT_EQ(set("d/cDocID/x/cDocID/y"), "x/cDocID/y") << "the caller's string holds the id";
    EXPECT_EQ(std::tie(host.StoreOf(doc).domain, host.StoreOf(doc).docId), std::make_tuple("d", "x/cDocID/y"));
    EXPECT_EQ(set("bare"), "bare");
    EXPECT_EQ(std::tie(host.StoreOf(doc).domain, host.StoreOf(doc).docId), std::make_tuple("", "bare"));
    EXPECT_EQ(host.StoreOf(doc).commits, 2);

    set("d/cDocID/unlisted", 1);
    EXPECT_THAT(theApp.m_openDocs, IsEmpty()) << "no record is made";
    theApp.SetDocRecord({.doc = doc});
    set("d/cDocID/listed", 0);
    EXPECT_EQ(theApp.GetDocRecord(doc).pendingDocIdUrl, L"");
    set("d/cDocID/listed", 1);
    EXPECT_EQ(theApp.GetDocRecord(doc).pendingDocIdUrl, L"d/cDocID/listed");

    CHostByteString version("e/cVersionID/v9");
    VeltraSetVersionIdFromURL(PublishedTable(), doc, version.Get());
    EXPECT_EQ(version.Text(), "v9");
    EXPECT_EQ(std::tie(host.StoreOf(doc).domain, host.StoreOf(doc).versionId), std::make_tuple("e", "v9"));
    EXPECT_EQ(host.StoreOf(doc).docId, "listed") << "a version changes no document id";

    host.StoreOf(doc).keepsIds = false;
    EXPECT_EQ(set("f/cDocID/lost", 1), "f/cDocID/lost");
    EXPECT_EQ(theApp.GetDocRecord(doc).pendingDocIdUrl, L"d/cDocID/listed");
}

TEST_F(TrackingIdEntries, FilePathsJoinTheCurrentDomainAndTheFilesId)
{
    EXPECT_EQ(Ask(VeltraGetDocIdPath), domainText + "/cDocID/file-id");
    EXPECT_EQ(Ask(VeltraGetVersionIdPath), domainText + "/cVersionID/file-id");
    host.docIdFileResult = -1;
    library.Fail("GetCurrentDomain");
    EXPECT_EQ(Ask(VeltraGetDocIdPath), "/cDocID/");
}

TEST_F(TrackingIdEntries, RecordEndPointsOfTrackedDocumentsOnly)
{
    library.Answer("GetRecordHostFromGPO", "records.example");
    const Document untracked = OpenTracked(L"C:\\a.pdf");
    TrackedDocRecord record = theApp.GetDocRecord(untracked);
    record.tracked = false;
    theApp.SetDocRecord(record);
    EXPECT_EQ(Ask(VeltraGetRecordEndPoint, untracked), "untouched");
    EXPECT_EQ(Ask(VeltraGetRecordEndPoint, sandbox::AddDocument({L"C:\\b.pdf"})), "untouched") << "not listed";

    const Document own = OpenTracked(L"C:\\c.pdf");
    EXPECT_EQ(Ask(VeltraGetRecordEndPoint, own), domainText);
    const Document domainless = host.AddTrackedDocument(L"C:\\d.pdf", "", "doc", "v1");
    theApp.SetDocRecord({.doc = domainless, .tracked = true});
    EXPECT_EQ(Ask(VeltraGetRecordEndPoint, domainless), "records.example");
    EXPECT_EQ(Ask(VeltraGetDocRecordEndPoint, sandbox::ObjectOf(domainless).pdf), "records.example");
    EXPECT_EQ(Ask(VeltraGetDocRecordEndPoint, sandbox::ObjectOf(own).pdf), domainText);

    library.Answer("GetRecordHostFromGPO", std::nullopt);
    library.Answer("GetRecordHostFromConfig", std::nullopt);
    EXPECT_EQ(Ask(VeltraGetRecordEndPoint, domainless), "untouched");
    EXPECT_EQ(Ask(VeltraGetDocRecordEndPoint, sandbox::ObjectOf(domainless).pdf), "") << "written all the same";
}
} // namespace
