#include "tests/tracking/TrackingHost.h"

#include "base/Files.h"
#include "base/Text.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/FileStreams.h"
#include "sandbox/editor/services/Services.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

// The kinds of handle that only this host gives out, which the plug-in knows as TrackingIds and PdfParser.
DECLARE_HOST_HANDLE(TrackingIdStore);
DECLARE_HOST_HANDLE(TextPdfParser);

namespace
{
struct ParserState
{
    int status = 0;
    PdfDocument document = nullptr; // with its dictionaries; null until a file was read
    PdfDictionary trailer = nullptr;
    PdfDictionary encryption = nullptr;
};
} // namespace

namespace sandbox
{
template <>
struct ObjectBehind<TrackingIdStore>
{
    using Type = PdfDocument;
};

template <>
struct ObjectBehind<TextPdfParser>
{
    using Type = ParserState;
};
} // namespace sandbox

namespace
{
namespace pdf = sandbox::pdf;

TrackingHost* g_current = nullptr;

constexpr int ReadFailedStatus = 3;
constexpr int MissingFileStatus = 1;
constexpr char EndOfFile[] = "%%EOF\n";

sandbox::Handles& Handles()
{
    return sandbox::TheEditor().handles;
}

// The plug-in holds our handles under the types of the host's table.
template <typename Ours, typename Theirs>
Ours Our(Theirs handle)
{
    return reinterpret_cast<Ours>(handle);
}

ParserState& StateOf(PdfParser parser)
{
    return Handles()[Our<TextPdfParser>(parser)];
}

std::string& Text(ByteString string)
{
    return sandbox::ObjectOf(string);
}

pdf::Object NameObject(std::string text)
{
    return {pdf::Name{std::move(text)}};
}

// The PDF document and its dictionaries go with the parser's next start and with its release.
void Forget(ParserState& state)
{
    if (state.document)
        sandbox::ReleasePdfDocument(state.document);
    state = {};
}

ParseStatus Parse(const std::string& text, ParserState& state)
{
    TrackingHost& host = TrackingHost::Current();
    Forget(state);
    state.document = sandbox::LendPdfDocument(nullptr);
    pdf::Dictionary trailer, encryption;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "status")
        {
            words >> state.status;
        }
        else if (key == "ids")
        {
            std::string domain, docId, versionId;
            words >> domain >> docId >> versionId;
            host.StoreOf(state.document) = {
                .tracked = true, .domain = domain == "-" ? "" : domain, .docId = docId, .versionId = versionId};
        }
        else if (key == "filter")
        {
            std::string filter;
            words >> filter;
            encryption.Set("Filter", NameObject(filter));
        }
        else if (key == "wrapper")
        {
            std::string type;
            std::int64_t offset = 0;
            words >> type >> offset;
            pdf::Dictionary wrapper;
            wrapper.Set("Type", NameObject(type));
            trailer.Set("Wrapper", {std::move(wrapper)});
            trailer.Set("WrapperOffset", {offset});
        }
    }
    state.trailer = sandbox::LendDictionary(state.document, trailer);
    state.encryption = encryption.Entries().empty() ? nullptr : sandbox::LendDictionary(state.document, encryption);
    return static_cast<ParseStatus>(state.status);
}

ParseStatus Fail(ParserState& state, int status)
{
    Forget(state);
    state.status = status;
    return static_cast<ParseStatus>(status);
}
} // namespace

TrackingHost::TrackingHost(sandbox::HostTables& tables)
{
    g_current = this;
    Serve(tables);
}

TrackingHost::~TrackingHost()
{
    g_current = nullptr;
}

TrackingHost& TrackingHost::Current()
{
    return *g_current;
}

TrackingHost::Store& TrackingHost::StoreOf(Document doc)
{
    return StoreOf(sandbox::ObjectOf(doc).pdf);
}

TrackingHost::Details& TrackingHost::DetailsOf(Document doc)
{
    sandbox::ObjectOf(doc);
    return m_details[doc];
}

DocumentView TrackingHost::ViewOf(Document doc)
{
    DocumentView& view = sandbox::ObjectOf(doc).view;
    if (!view)
        view = Handles().Lend<DocumentView>(doc);
    return view;
}

Document TrackingHost::AddTrackedDocument(const std::wstring& path, const std::string& domain, const std::string& docId,
                                          const std::string& versionId)
{
    const Document doc = sandbox::AddDocument({path});
    StoreOf(doc) = {.tracked = true, .domain = domain, .docId = docId, .versionId = versionId};
    return doc;
}

std::string TrackingHost::PdfText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The store must be open, and its PDF document still there.
TrackingHost::Store& TrackingHost::StoreBehind(TrackingIds ids)
{
    const PdfDocument pdf = Handles()[Our<TrackingIdStore>(ids)];
    sandbox::ObjectOf(pdf);
    return Current().StoreOf(pdf);
}

void TrackingHost::Serve(sandbox::HostTables& tables)
{
    tables.Serve(HostTrackIdOpen, [](PdfDocument pdf) -> TrackingIds {
        sandbox::ObjectOf(pdf);
        if (!Current().StoreOf(pdf).keepsIds)
            return nullptr;
        return Our<TrackingIds>(Handles().Give<TrackingIdStore>(pdf));
    });
    tables.Serve(HostTrackIdClose, [](TrackingIds ids) { Handles().Release(Our<TrackingIdStore>(ids)); });
    tables.Serve(HostTrackIdIsTracked, [](TrackingIds ids) -> int { return StoreBehind(ids).tracked; });
    tables.Serve(HostTrackIdGet, [](TrackingIds ids, TrackingIdKind kind, ByteString* id, ByteString* second) {
        const Store& store = StoreBehind(ids);
        Text(*id) = kind == TrackingIdKind::DocumentId ? store.docId : store.versionId;
        Text(*second) = "unused";
    });
    tables.Serve(HostTrackIdGetDomain,
                 [](TrackingIds ids, ByteString* domain) { Text(*domain) = StoreBehind(ids).domain; });
    tables.Serve(HostTrackIdSetDomain, [](TrackingIds ids, const char* domain) { StoreBehind(ids).domain = domain; });
    tables.Serve(HostTrackIdSet, [](TrackingIds ids, TrackingIdKind kind, ByteString id, ByteString second) {
        EXPECT_EQ(Text(second), "");
        Store& store = StoreBehind(ids);
        (kind == TrackingIdKind::DocumentId ? store.docId : store.versionId) = Text(id);
        store.tracked = true;
    });
    tables.Serve(HostTrackIdMarkNew, [](TrackingIds ids) { StoreBehind(ids).markedNew = true; });
    tables.Serve(HostTrackIdCommit, [](TrackingIds ids, int) { ++StoreBehind(ids).commits; });

    tables.Serve(HostDocIdFileSetPath, [](ByteString path) { Current().docIdFilePath = Utf8ToWideString(Text(path)); });
    tables.Serve(HostDocIdFileGetId, [](ByteString* id, int, ByteString*, int) {
        Text(*id) = Current().docIdFileId;
        return Current().docIdFileResult;
    });
    tables.Serve(HostDocIdFileCheck, [](ByteString) { return Current().docIdFileCheck; });

    tables.Serve(HostDocGetCreationKind, [](Document doc) { return Current().DetailsOf(doc).creationKind; });
    tables.Serve(HostDocGetFileName,
                 [](Document doc, WideString* name) { sandbox::ObjectOf(*name) = Current().DetailsOf(doc).fileName; });
    tables.Serve(HostDocIsChanged, [](Document doc) -> int { return Current().DetailsOf(doc).changed; });
    tables.Serve(HostDocGetType, [](Document doc) { return Current().DetailsOf(doc).type; });
    tables.Serve(HostDocAllowsPrompts, [](Document doc) -> int { return Current().DetailsOf(doc).allowsPrompts; });
    tables.Serve(HostDocGetView,
                 [](Document doc) { return Current().DetailsOf(doc).pageCount ? Current().ViewOf(doc) : nullptr; });
    tables.Serve(HostDocGetTabWindow, [](Document doc) { return Current().DetailsOf(doc).tab; });
    tables.Serve(HostDocViewGetPageCount,
                 [](DocumentView view) { return Current().DetailsOf(sandbox::ObjectOf(view)).pageCount; });

    tables.Serve(HostTabsAvailable, []() -> int { return Current().tabsAvailable; });
    tables.Serve(HostTabsSetIcon, [](HWND tab, HICON icon) {
        EXPECT_NE(icon, nullptr);
        Current().tabsWithIcon.push_back(tab);
    });
    tables.Serve(HostBitmapToIconBitmap, [](HostBitmap, HDC) { return CreateBitmap(16, 16, 1, 32, nullptr); });

    tables.Serve(HostPdfParserNew, [] { return Our<PdfParser>(Handles().Give<TextPdfParser>({})); });
    tables.Serve(HostPdfParserRelease, [](PdfParser parser) {
        Forget(StateOf(parser));
        Handles().Release(Our<TextPdfParser>(parser));
    });
    tables.Serve(HostPdfParserStartFile, [](PdfParser parser, const wchar_t* path, int) {
        ParserState& state = StateOf(parser);
        const std::optional<std::string> text = ReadWholeFile(path);
        if (!text)
            return Fail(state, MissingFileStatus);
        const size_t end = text->rfind(EndOfFile);
        return Parse(end == std::string::npos ? *text : text->substr(end), state);
    });
    tables.Serve(HostPdfParserStartStream, [](PdfParser parser, HostFile stream, int, int) {
        TrackingHost& host = Current();
        ParserState& state = StateOf(parser);
        const std::optional<KR_FileReadCallbacksRec> reader = sandbox::ObjectOf(stream).reader;
        EXPECT_TRUE(reader) << "the stream is no reader of the plug-in's";
        if (!reader)
            return Fail(state, ReadFailedStatus);
        std::string bytes(static_cast<size_t>(reader->getSize(reader->clientData)), '\0');
        for (int position = 0; position < static_cast<int>(bytes.size()); position += host.streamBlockSize)
        {
            const int size = std::min(host.streamBlockSize, static_cast<int>(bytes.size()) - position);
            if (!reader->readBlock(reader->clientData, bytes.data() + position, position, size))
                return Fail(state, ReadFailedStatus);
        }
        if (host.onStream)
            host.onStream(*reader);
        return Parse(bytes, state);
    });
    tables.Serve(HostPdfParserGetTrailer, [](PdfParser parser) { return StateOf(parser).trailer; });
    tables.Serve(HostPdfParserGetDocument, [](PdfParser parser) { return StateOf(parser).document; });
    tables.Serve(HostPdfParserGetEncryptDict, [](PdfParser parser) { return StateOf(parser).encryption; });
}
