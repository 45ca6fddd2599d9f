// The stand-in editor's documents, as the plug-in sees them through the host's operations.
#include "base/Files.h"
#include "base/HostStrings.h"
#include "base/Text.h"
#include "sandbox/editor/DocumentActions.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/pdf/Builder.h"
#include "sdk/HostFurniture.h"
#include "sdk/HostPdfParser.h"
#include "tests/support/HostTest.h"
#include "win/Module.h"
#include "win/Screen.h"

#include <commctrl.h>

#include <regex>

#include "sdk/HostTrackingIds.h"

namespace
{
using sandbox::pdf::MakePdf;
using sandbox::pdf::MakeWrapperFile;
using sandbox::pdf::PdfRecipe;
using Ids = sandbox::pdf::TrackingIds;

const Ids SomeIds{"http://a.example", {"{DOC}", ""}, {"{VERSION}", ""}};

// What the document events told the plug-in.
std::vector<std::string> g_heard;

void Hear(std::string event)
{
    g_heard.push_back(std::move(event));
}

// The operands of a user operation, as a walk of its map finds them.
std::string Walk(StringMap map)
{
    if (!map)
        return "no map";
    std::string text;
    for (StringMapPosition position = HostStringMapStart(map); position;)
    {
        const wchar_t* key = nullptr;
        const char* value = nullptr;
        position = HostStringMapGetNext(map, position, &key, &value);
        text += WideToUtf8String(key) + "=" + (value ? value : "(null)") + " ";
    }
    return text;
}

KR_DocEventCallbacksRec Listener()
{
    KR_DocEventCallbacksRec events;
    events.fileOpened = [](void*, Document, const wchar_t* path) { Hear("file opened " + WideToUtf8String(path)); };
    events.didOpen = [](void*, Document) { Hear("did open"); };
    events.refresh = [](void*, Document) { Hear("refresh"); };
    events.didRender = [](void*, DocumentView view) {
        Hear(HostDocViewGetDocument(view) == HostAppGetActiveDocument() ? "did render" : "did render elsewhere");
    };
    events.willSave = [](void*, Document doc, int, const wchar_t* path) {
        Hear("will save " + WideToUtf8String(path) + (HostDocIsChanged(doc) ? " changed" : ""));
    };
    events.didSave = [](void*, Document) { Hear("did save"); };
    events.willClose = [](void*, Document) { Hear("will close"); };
    events.operation = [](void*, Document, const wchar_t* type, const wchar_t* name, StringMap operands) {
        Hear(WideToUtf8String(type) + " " + WideToUtf8String(name) + ": " + Walk(operands));
    };
    return events;
}

struct ReadIds
{
    bool tracked;
    Ids ids;
    bool operator==(const ReadIds&) const = default;
};

// What the plug-in reads through the tracking-id store.
ReadIds IdsOf(PdfDocument pdf)
{
    const TrackingIds ids = HostTrackIdOpen(pdf);
    ReadIds read{HostTrackIdIsTracked(ids) != 0, {}};
    for (auto [kind, pair] :
         {std::pair{TrackingIdKind::DocumentId, &read.ids.document}, {TrackingIdKind::VersionId, &read.ids.version}})
    {
        CHostByteString first, second;
        HostTrackIdGet(ids, kind, first.Out(), second.Out());
        *pair = {first.Text(), second.Text()};
    }
    read.ids.domain = AskBytes(HostTrackIdGetDomain, ids);
    HostTrackIdClose(ids);
    read.ids.markedNew = sandbox::TheEditor().handles[pdf].tracking.ids.markedNew; // no operation reads it back
    return read;
}

class EditorDocuments : public HostTest
{
protected:
    EditorDocuments()
    {
        g_heard.clear();
        editor.registered.docEvents = &listener;
    }

    std::wstring Put(const std::string& bytes, const std::wstring& name = L"a.pdf")
    {
        std::wstring path = L"C:\\documents\\" + name;
        PutFile(path, bytes);
        return path;
    }

    // Sets and commits the ids as the plug-in does before a save.
    static void StoreIds(Document doc, const Ids& stored)
    {
        const TrackingIds ids = HostTrackIdOpen(HostDocGetPdfDocument(doc));
        HostTrackIdSetDomain(ids, stored.domain.c_str());
        HostTrackIdSet(ids, TrackingIdKind::DocumentId, CHostByteString(stored.document.first).Get(),
                       CHostByteString().Get());
        HostTrackIdSet(ids, TrackingIdKind::VersionId, CHostByteString(stored.version.first).Get(),
                       CHostByteString().Get());
        if (stored.markedNew)
            HostTrackIdMarkNew(ids);
        HostTrackIdCommit(ids, 0);
        HostTrackIdClose(ids);
    }

    const KR_DocEventCallbacksRec listener = Listener();
};

TEST_F(EditorDocuments, AFileOpensWithItsFactsAndThePluginHearsOfItInOrder)
{
    PdfRecipe recipe{.encryptFilter = "Standard"};
    recipe.info.Set("Author", {sandbox::pdf::String{sandbox::pdf::EncodeText(L"Zo\u00EB Kraus")}});
    recipe.info.Set("CreationDate", {sandbox::pdf::String{"D:20240105093000Z"}});
    const std::wstring path = Put(MakePdf(recipe));
    const Document doc = sandbox::OpenFile(path);

    EXPECT_THAT(g_heard, ElementsAre("file opened C:\\documents\\a.pdf", "did open", "refresh", "did render"));
    EXPECT_THAT(editor.events.Lines(), ElementsAre("opened C:\\documents\\a.pdf"));
    EXPECT_EQ(HostAppGetActiveDocument(), doc);
    EXPECT_EQ(AskText(HostDocGetFilePath, doc), path);
    EXPECT_EQ(AskText(HostDocGetFileName, doc), L"a.pdf");
    EXPECT_EQ(HostDocGetCreationKind(doc), 0);
    EXPECT_TRUE(HostDocAllowsPrompts(doc));
    EXPECT_EQ(HostDocViewGetPageCount(HostDocGetView(doc)), 1);
    EXPECT_TRUE(IsWindow(HostDocGetTabWindow(doc)));
    EXPECT_TRUE(HostDocIsEncrypted(doc));
    EXPECT_EQ(AskText(HostDocGetSecurityHandlerName, doc), L"Password Encryption");
    const PdfDictionary info = HostPdfDocGetInfoDict(HostDocGetPdfDocument(doc));
    EXPECT_EQ(AskText(HostPdfDictGetText, info, "Author"), L"Zo\u00EB Kraus");
    EXPECT_EQ(AskText(HostPdfDictGetText, info, "CreationDate"), L"D:20240105093000Z");
    EXPECT_EQ(AskText(HostPdfDictGetText, info, "Title"), L"");

    EXPECT_FALSE(HostDocIsChanged(doc));
    sandbox::MarkChanged(doc);
    EXPECT_TRUE(HostDocIsChanged(doc));

    sandbox::CloseDocument(doc);
    EXPECT_EQ(g_heard.back(), "will close");
    EXPECT_EQ(HostAppGetActiveDocument(), nullptr);
    EXPECT_THAT(editor.documents, IsEmpty());
}

TEST_F(EditorDocuments, EachFilterHasItsSecurityHandlerName)
{
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L""},
        {"Standard", L"Password Encryption"},
        {"Adobe.PubSec", L"Certificate Encryption"},
        {"KelvaneRMSV2", L"RMS Encryption"},
        {"MicrosoftIRMServices", L"RMS Encryption"},
        {"SomebodysOwn", L"SomebodysOwn"},
    };
    for (const auto& [filter, name] : cases)
    {
        const Document doc = sandbox::OpenFile(Put(MakePdf({.encryptFilter = filter})));
        EXPECT_EQ(AskText(HostDocGetSecurityHandlerName, doc), name) << filter;
        EXPECT_EQ(HostDocIsEncrypted(doc) != 0, !filter.empty()) << filter;
        sandbox::CloseDocument(doc);
    }
}

TEST_F(EditorDocuments, AFileThatIsNoReadablePdfDoesNotOpen)
{
    for (const std::string& bytes : {std::string("%PDF-1.7\nno more"), MakePdf({}).substr(0, 200)})
        EXPECT_EQ(sandbox::OpenFile(Put(bytes)), nullptr);
    EXPECT_EQ(sandbox::OpenFile(L"C:\\documents\\missing.pdf"), nullptr);
    EXPECT_THAT(editor.events.Lines(), testing::Each(StartsWith("unreadable ")));
    EXPECT_THAT(g_heard, IsEmpty());
}

class SavedIds : public EditorDocuments, public testing::WithParamInterface<bool>
{
};

TEST_P(SavedIds, CommittedIdsAreWrittenAtTheSaveAndReadWhenTheFileOpensAgain)
{
    const std::string source = MakePdf({.xrefStream = GetParam()});
    const std::wstring path = Put(source);
    Document doc = sandbox::OpenFile(path);
    EXPECT_EQ(IdsOf(HostDocGetPdfDocument(doc)), (ReadIds{false, {}}));

    sandbox::MarkChanged(doc);
    Ids stored = SomeIds;
    stored.markedNew = true;
    StoreIds(doc, stored);
    ASSERT_TRUE(sandbox::SaveDocument(doc));
    EXPECT_THAT(g_heard, Contains("will save C:\\documents\\a.pdf changed"));
    EXPECT_EQ(g_heard.back(), "did save");
    EXPECT_FALSE(HostDocIsChanged(doc));
    EXPECT_THAT(ReadWholeFile(path).value_or(""), StartsWith(source));
    sandbox::CloseDocument(doc);

    doc = sandbox::OpenFile(path);
    EXPECT_EQ(IdsOf(HostDocGetPdfDocument(doc)), (ReadIds{true, stored}));

    // A second update goes on top of the first, and a save without a commit adds none.
    Ids later = stored;
    later.version.first = "{LATER}";
    StoreIds(doc, later);
    sandbox::SaveDocument(doc);
    const std::optional<std::string> twice = ReadWholeFile(path);
    sandbox::SaveDocument(doc);
    EXPECT_EQ(ReadWholeFile(path), twice);
    sandbox::CloseDocument(doc);

    const PdfParser parser = HostPdfParserNew();
    EXPECT_EQ(HostPdfParserStartFile(parser, path.c_str(), 0), ParseStatus::Parsed);
    EXPECT_EQ(IdsOf(HostPdfParserGetDocument(parser)), (ReadIds{true, later}));
    HostPdfParserRelease(parser);
}

INSTANTIATE_TEST_SUITE_P(CrossReference, SavedIds, testing::Bool(),
                         [](const auto& test) { return test.param ? "Stream" : "Table"; });

TEST_F(EditorDocuments, AFailedSaveLeavesTheFileAndKeepsWhatWasCommitted)
{
    const std::wstring path = Put(MakePdf({}));
    const Document doc = sandbox::OpenFile(path);
    StoreIds(doc, SomeIds);
    editor.failSaves = true;
    EXPECT_FALSE(sandbox::SaveDocument(doc));
    EXPECT_EQ(ReadWholeFile(path), MakePdf({}));
    EXPECT_THAT(g_heard, Not(Contains("did save")));
    EXPECT_THAT(editor.events.Lines(), Contains("save failed C:\\documents\\a.pdf"));

    editor.failSaves = false;
    EXPECT_TRUE(sandbox::SaveDocument(doc));
    sandbox::CloseDocument(doc);
    const Document again = sandbox::OpenFile(path);
    EXPECT_EQ(IdsOf(HostDocGetPdfDocument(again)).ids, SomeIds);
    sandbox::CloseDocument(again);
}

// The plug-in's side of a read stream: the start of a file, served block by block.
struct PayloadStream
{
    std::string bytes;
    int size;
    bool failing = false;
    int releases = 0;

    KR_FileReadCallbacksRec Record()
    {
        KR_FileReadCallbacksRec record;
        record.clientData = this;
        record.readBlock = [](void* client, void* buffer, int position, int count) -> int {
            auto& stream = *static_cast<PayloadStream*>(client);
            if (stream.failing || position < 0 || position + count > stream.size)
                return 0;
            stream.bytes.copy(static_cast<char*>(buffer), static_cast<size_t>(count), static_cast<size_t>(position));
            return 1;
        };
        record.getSize = [](void* client) { return static_cast<PayloadStream*>(client)->size; };
        record.release = [](void* client) { ++static_cast<PayloadStream*>(client)->releases; };
        return record;
    }
};

std::string NameIn(PdfDictionary dictionary, const char* key)
{
    return AskBytes(HostPdfDictGetName, dictionary, key);
}

TEST_F(EditorDocuments, TheParserReadsAWrapperAndThroughTheStreamItsInnerDocument)
{
    const std::string inner = MakePdf({.encryptFilter = "KelvaneRMSV2", .ids = SomeIds});
    const std::string file = MakeWrapperFile(inner);
    const std::wstring path = Put(file);

    const PdfParser parser = HostPdfParserNew();
    ASSERT_EQ(HostPdfParserStartFile(parser, path.c_str(), 0), ParseStatus::Parsed);
    const PdfDictionary trailer = HostPdfParserGetTrailer(parser);
    EXPECT_EQ(NameIn(HostPdfDictGetDict(trailer, "Wrapper"), "Type"), "MicrosoftIRMServices");
    EXPECT_EQ(HostPdfDictGetInteger(trailer, "WrapperOffset"), static_cast<int>(inner.size()));
    EXPECT_EQ(HostPdfDictGetDict(trailer, "Absent"), nullptr);
    EXPECT_EQ(HostPdfParserGetEncryptDict(parser), nullptr);
    EXPECT_FALSE(IdsOf(HostPdfParserGetDocument(parser)).tracked);

    PayloadStream payload{file, static_cast<int>(inner.size())};
    const HostFile stream = HostFileStreamNewReader(payload.Record());
    EXPECT_EQ(HostPdfParserStartStream(parser, stream, 0, 0), ParseStatus::UnknownSecurity);
    EXPECT_EQ(NameIn(HostPdfParserGetEncryptDict(parser), "Filter"), "KelvaneRMSV2");
    EXPECT_EQ(IdsOf(HostPdfParserGetDocument(parser)), (ReadIds{true, SomeIds}));

    // The standard handler is the editor's own, and a stream that cannot be read is no document.
    payload.bytes = MakePdf({.encryptFilter = "Standard", .ids = SomeIds});
    payload.size = static_cast<int>(payload.bytes.size());
    EXPECT_EQ(HostPdfParserStartStream(parser, stream, 0, 0), ParseStatus::Parsed);
    payload.failing = true;
    const ParseStatus failed = HostPdfParserStartStream(parser, stream, 0, 0);
    EXPECT_NE(failed, ParseStatus::Parsed);
    EXPECT_NE(failed, ParseStatus::UnknownSecurity);
    EXPECT_EQ(HostPdfParserGetDocument(parser), nullptr);

    EXPECT_EQ(payload.releases, 0);
    HostFileRelease(stream);
    EXPECT_EQ(payload.releases, 1);
    HostPdfParserRelease(parser);
}

TEST_F(EditorDocuments, TheParserFailsOnWhatIsNoPdfAndHandsOutNothing)
{
    const PdfParser parser = HostPdfParserNew();
    for (const std::wstring& path : {Put("%PDF-1.4\nstartxref\n3\n%%EOF\n"), std::wstring(L"C:\\missing.pdf")})
    {
        const ParseStatus status = HostPdfParserStartFile(parser, path.c_str(), 0);
        EXPECT_NE(status, ParseStatus::Parsed);
        EXPECT_NE(status, ParseStatus::UnknownSecurity);
        EXPECT_EQ(HostPdfParserGetTrailer(parser), nullptr);
        EXPECT_EQ(HostPdfParserGetDocument(parser), nullptr);
    }
    HostPdfParserRelease(parser);
}

TEST_F(EditorDocuments, TheDocumentIdServiceDerivesAStableIdFromTheFilesPath)
{
    const auto idOf = [](const std::string& path) -> std::optional<std::string> {
        HostDocIdFileSetPath(CHostByteString(path).Get());
        CHostByteString id, check;
        if (HostDocIdFileGetId(id.Out(), 0, check.Out(), 1) >= 0 || HostDocIdFileCheck(check.Get()) >= 0)
            return id.Text();
        return std::nullopt;
    };
    EXPECT_EQ(idOf("C:\\data\\cDocID.host"), std::nullopt);
    EXPECT_FALSE(PathExists(L"C:\\data\\cDocID.host"));

    PutFile(L"C:\\data\\cDocID.host");
    PutFile(L"C:\\other\\cDocID.host");
    const std::optional<std::string> id = idOf("C:\\data\\cDocID.host");
    ASSERT_TRUE(id);
    EXPECT_TRUE(
        std::regex_match(*id, std::regex(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})")))
        << *id;
    EXPECT_EQ(idOf("c:\\DATA\\cdocid.host"), id);
    EXPECT_NE(idOf("C:\\other\\cDocID.host"), id);
}

TEST_F(EditorDocuments, AnOperationCarriesItsOperandsInAStringMapOrNone)
{
    const Document doc = sandbox::OpenFile(Put(MakePdf({})));
    sandbox::ReportOperation(doc, L"ReadOnly", L"Print", sandbox::StringMapEntries{{L"Pages", "3"}, {L"Empty", {}}});
    sandbox::ReportOperation(doc, L"Edit", L"Nothing", sandbox::StringMapEntries{});
    sandbox::ReportOperation(doc, L"Edit", L"Comment", std::nullopt);
    EXPECT_THAT(g_heard, testing::IsSupersetOf(
                             {"ReadOnly Print: Pages=3 Empty=(null) ", "Edit Nothing: ", "Edit Comment: no map"}));
    sandbox::CloseDocument(doc);
}

TEST_F(EditorDocuments, BarsTabIconsAndTheProgressDialogShowWhatThePluginGave)
{
    const Document doc = sandbox::OpenFile(Put(MakePdf({})));
    KR_MessageBarRec bar;
    bar.name = "update";
    bar.message = L"A newer version is there.";
    HostMessageBarAdd(doc, bar);
    EXPECT_THAT(editor.events.Lines(), Contains("bar A newer version is there."));
    HostMessageBarShow(doc, "update", 0);
    EXPECT_FALSE(editor.handles[doc].bars.at(0).shown);

    // The plug-in destroys its icon and its bitmap's copy right after it handed them over.
    ASSERT_TRUE(HostTabsAvailable());
    const HostBitmap picture = HostBitmapLoadResource(ThisModule(), 9000);
    UniqueBitmap copy(HostBitmapToIconBitmap(picture, GetScreenDC().Get()));
    HostBitmapRelease(picture);
    ICONINFO parts{.fIcon = TRUE, .xHotspot = 0, .yHotspot = 0, .hbmMask = copy.Get(), .hbmColor = copy.Get()};
    const UniqueIcon icon(CreateIconIndirect(&parts));
    ASSERT_TRUE(icon);
    HostTabsSetIcon(HostDocGetTabWindow(doc), icon.Get());
    EXPECT_TRUE(editor.handles[doc].tab->Icon());
    EXPECT_NE(editor.handles[doc].tab->Icon(), icon.Get());

    const Progress progress = HostProgressCreate(HostAppGetMainFrameWindow(), 0);
    HostProgressSetRange(progress, 1, 100);
    HostProgressSetText(progress, CHostWideString(L"The server is starting.").Get());
    HostProgressSetPos(progress, 20);
    HostProgressPump(progress);
    const HWND dialog = FindWindowW(L"LumoraProgress", nullptr);
    ASSERT_TRUE(dialog);
    wchar_t text[64]{};
    GetWindowTextW(FindWindowExW(dialog, nullptr, L"Static", nullptr), text, 64);
    EXPECT_STREQ(text, L"The server is starting.");
    EXPECT_EQ(SendMessageW(FindWindowExW(dialog, nullptr, PROGRESS_CLASSW, nullptr), PBM_GETPOS, 0, 0), 20);
    HostProgressDestroy(progress);
    EXPECT_FALSE(IsWindow(dialog));

    EXPECT_TRUE(HostAppIsReady());
    EXPECT_EQ(GetParent(HostAppGetMainWindow()), HostAppGetMainFrameWindow());
    sandbox::CloseDocument(doc);
}
} // namespace
