#include "tests/tracking/TrackingHost.h"

#include "base/Files.h"
#include "base/Text.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
TrackingHost* g_current = nullptr;

constexpr int ReadFailedStatus = 3;
constexpr int MissingFileStatus = 1;
constexpr char EndOfFile[] = "%%EOF\n";

// The object behind one of our handles, which must be live.
template <typename Object, typename Handle>
Object& Behind(std::deque<Object>& objects, Handle handle)
{
    for (Object& object : objects)
    {
        if (static_cast<const void*>(&object) == static_cast<const void*>(handle))
            return object;
    }
    ADD_FAILURE() << "the host was passed a handle that it never gave out";
    throw std::invalid_argument("unknown handle");
}

template <typename Handle, typename Object>
Handle HandleOf(Object& object)
{
    return reinterpret_cast<Handle>(&object);
}

std::string& Text(ByteString string)
{
    return sandbox::ObjectOf(string);
}
} // namespace

TrackingHost::TrackingHost(sandbox::HostTables& tables)
{
    g_current = this;
    Serve(tables);
}

TrackingHost::~TrackingHost()
{
    EXPECT_EQ(m_outstanding, 0) << "tracking-id objects, parsers or streams were left";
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

DocumentView TrackingHost::ViewOf(Document doc)
{
    for (Document& viewed : m_views)
    {
        if (viewed == doc)
            return HandleOf<DocumentView>(viewed);
    }
    return HandleOf<DocumentView>(m_views.emplace_back(doc));
}

Document TrackingHost::AddTrackedDocument(const std::wstring& path, const std::string& domain, const std::string& docId,
                                          const std::string& versionId)
{
    const Document doc = sandbox::AddDocument({path});
    StoreOf(doc) = {.tracked = true, .domain = domain, .docId = docId, .versionId = versionId};
    return doc;
}

StringMap TrackingHost::MakeStringMap(StringMapEntries entries)
{
    return HandleOf<StringMap>(m_maps.emplace_back(std::move(entries)));
}

std::string TrackingHost::PdfText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

PdfDictionary TrackingHost::AddDictionary(Dictionary dictionary)
{
    return HandleOf<PdfDictionary>(m_dictionaries.emplace_back(std::move(dictionary)));
}

TrackingHost::Parsed TrackingHost::Parse(const std::string& text)
{
    Parsed parsed;
    Dictionary trailer, encryption;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "status")
        {
            words >> parsed.status;
        }
        else if (key == "ids")
        {
            std::string domain, docId, versionId;
            words >> domain >> docId >> versionId;
            parsed.document = HandleOf<PdfDocument>(m_parsedDocuments.emplace_back());
            StoreOf(parsed.document) = {
                .tracked = true, .domain = domain == "-" ? "" : domain, .docId = docId, .versionId = versionId};
        }
        else if (key == "filter")
        {
            words >> encryption.names["Filter"];
        }
        else if (key == "wrapper")
        {
            Dictionary wrapper;
            words >> wrapper.names["Type"] >> trailer.integers["WrapperOffset"];
            trailer.dictionaries["Wrapper"] = AddDictionary(std::move(wrapper));
        }
    }
    if (!parsed.document)
        parsed.document = HandleOf<PdfDocument>(m_parsedDocuments.emplace_back());
    parsed.trailer = AddDictionary(std::move(trailer));
    parsed.encryption = encryption.names.empty() ? nullptr : AddDictionary(std::move(encryption));
    return parsed;
}

TrackingHost::Store& TrackingHost::StoreBehind(TrackingIds ids)
{
    return Current().StoreOf(Behind(Current().m_openStores, ids));
}

void TrackingHost::Serve(sandbox::HostTables& tables)
{
    tables.Serve(HostTrackIdOpen, [](PdfDocument pdf) -> TrackingIds {
        TrackingHost& host = Current();
        if (!host.StoreOf(pdf).keepsIds)
            return nullptr;
        ++host.m_outstanding;
        return HandleOf<TrackingIds>(host.m_openStores.emplace_back(pdf));
    });
    tables.Serve(HostTrackIdClose, [](TrackingIds ids) {
        PdfDocument& pdf = Behind(Current().m_openStores, ids);
        EXPECT_NE(pdf, nullptr) << "closed twice";
        pdf = nullptr;
        --Current().m_outstanding;
    });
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
    tables.Serve(HostDocViewGetDocument, [](DocumentView view) { return Behind(Current().m_views, view); });
    tables.Serve(HostDocViewGetPageCount,
                 [](DocumentView view) { return Current().DetailsOf(Behind(Current().m_views, view)).pageCount; });

    tables.Serve(HostTabsAvailable, []() -> int { return Current().tabsAvailable; });
    tables.Serve(HostTabsSetIcon, [](HWND tab, HICON icon) {
        EXPECT_NE(icon, nullptr);
        Current().tabsWithIcon.push_back(tab);
    });
    tables.Serve(HostBitmapToIconBitmap, [](HostBitmap, HDC) { return CreateBitmap(16, 16, 1, 32, nullptr); });

    tables.Serve(HostStringMapStart, [](StringMap map) {
        return Behind(Current().m_maps, map).empty() ? nullptr : reinterpret_cast<StringMapPosition>(1);
    });
    tables.Serve(HostStringMapGetNext,
                 [](StringMap map, StringMapPosition position, const wchar_t** key, const char** value) {
                     const StringMapEntries& entries = Behind(Current().m_maps, map);
                     const auto index = reinterpret_cast<size_t>(position) - 1;
                     *key = entries.at(index).first.c_str();
                     *value = entries.at(index).second ? entries.at(index).second->c_str() : nullptr;
                     return index + 1 < entries.size() ? reinterpret_cast<StringMapPosition>(index + 2) : nullptr;
                 });

    tables.Serve(HostPdfParserNew, [] {
        ++Current().m_outstanding;
        return HandleOf<PdfParser>(Current().m_parsers.emplace_back());
    });
    tables.Serve(HostPdfParserRelease, [](PdfParser parser) {
        Parsed& parsed = Behind(Current().m_parsers, parser);
        EXPECT_NE(parsed.status, -1) << "released twice";
        parsed.status = -1;
        --Current().m_outstanding;
    });
    tables.Serve(HostPdfParserStartFile, [](PdfParser parser, const wchar_t* path, int) {
        Parsed& parsed = Behind(Current().m_parsers, parser);
        const std::optional<std::string> text = ReadWholeFile(path);
        if (!text)
            return static_cast<ParseStatus>(parsed.status = MissingFileStatus);
        const size_t end = text->rfind(EndOfFile);
        parsed = Current().Parse(end == std::string::npos ? *text : text->substr(end));
        return static_cast<ParseStatus>(parsed.status);
    });
    tables.Serve(HostPdfParserStartStream, [](PdfParser parser, HostFile stream, int, int) {
        TrackingHost& host = Current();
        Parsed& parsed = Behind(host.m_parsers, parser);
        const KR_FileReadCallbacksRec callbacks = Behind(host.m_streams, stream).callbacks;
        std::string bytes(static_cast<size_t>(callbacks.getSize(callbacks.clientData)), '\0');
        for (int position = 0; position < static_cast<int>(bytes.size()); position += host.streamBlockSize)
        {
            const int size = std::min(host.streamBlockSize, static_cast<int>(bytes.size()) - position);
            if (!callbacks.readBlock(callbacks.clientData, bytes.data() + position, position, size))
                return static_cast<ParseStatus>(parsed.status = ReadFailedStatus);
        }
        if (host.onStream)
            host.onStream(callbacks);
        parsed = host.Parse(bytes);
        return static_cast<ParseStatus>(parsed.status);
    });
    tables.Serve(HostPdfParserGetTrailer, [](PdfParser parser) { return Behind(Current().m_parsers, parser).trailer; });
    tables.Serve(HostPdfParserGetDocument,
                 [](PdfParser parser) { return Behind(Current().m_parsers, parser).document; });
    tables.Serve(HostPdfParserGetEncryptDict,
                 [](PdfParser parser) { return Behind(Current().m_parsers, parser).encryption; });
    tables.Serve(HostPdfDictGetDict, [](PdfDictionary dictionary, const char* key) -> PdfDictionary {
        const auto& dictionaries = Behind(Current().m_dictionaries, dictionary).dictionaries;
        return dictionaries.contains(key) ? dictionaries.at(key) : nullptr;
    });
    tables.Serve(HostPdfDictGetName, [](PdfDictionary dictionary, const char* key, ByteString* name) {
        if (const auto& names = Behind(Current().m_dictionaries, dictionary).names; names.contains(key))
            Text(*name) = names.at(key);
    });
    tables.Serve(HostPdfDictGetInteger, [](PdfDictionary dictionary, const char* key) {
        const auto& integers = Behind(Current().m_dictionaries, dictionary).integers;
        return integers.contains(key) ? integers.at(key) : 0;
    });

    tables.Serve(HostFileStreamNewReader, [](KR_FileReadCallbacksRec callbacks) {
        EXPECT_EQ(callbacks.size, static_cast<int>(sizeof(callbacks)));
        ++Current().m_outstanding;
        return HandleOf<HostFile>(Current().m_streams.emplace_back(FileStream{callbacks}));
    });
    tables.Serve(HostFileRelease, [](HostFile stream) {
        KR_FileReadCallbacksRec& callbacks = Behind(Current().m_streams, stream).callbacks;
        ASSERT_NE(callbacks.release, nullptr) << "released twice";
        std::exchange(callbacks.release, nullptr)(callbacks.clientData);
        --Current().m_outstanding;
    });
}
