// The host's tracking-id store, PDF parser, file streams, tabs and document details, served from memory where the
// stand-in editor does not serve them. One at a time, made by a test after its editor.
#pragma once

#include "sandbox/editor/Editor.h"
#include "sdk/HostFiles.h"
#include "sdk/HostFurniture.h"
#include "sdk/HostPdfParser.h"
#include "sdk/HostTrackingIds.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TrackingHost
{
public:
    // The ids that the host keeps with one PDF.
    struct Store
    {
        bool keepsIds = true; // false: the PDF has no tracking-id object
        bool tracked = false;
        std::string domain{};
        std::string docId{};
        std::string versionId{};
        int commits = 0;
        bool markedNew = false;
    };

    // What the host says about an open document beyond its path and security.
    struct Details
    {
        int creationKind = 0;
        std::wstring fileName{};
        bool changed = true;
        int type = 0;
        bool allowsPrompts = true;
        int pageCount = 0; // 0: the document is not shown
        HWND tab = nullptr;
    };

    // A key of the host's string maps, with its value or a null one.
    using StringMapEntries = std::vector<std::pair<std::wstring, std::optional<std::string>>>;

    explicit TrackingHost(sandbox::HostTables& tables);
    TrackingHost(const TrackingHost&) = delete;
    TrackingHost& operator=(const TrackingHost&) = delete;
    ~TrackingHost();

    static TrackingHost& Current();

    Store& StoreOf(PdfDocument pdf) { return m_stores[pdf]; }
    Store& StoreOf(Document doc);
    Details& DetailsOf(Document doc) { return m_details[doc]; }
    DocumentView ViewOf(Document doc);

    // A document of the editor that carries ids; an empty domain is written "".
    Document AddTrackedDocument(const std::wstring& path, const std::string& domain, const std::string& docId,
                                const std::string& versionId);

    // Lives as long as this object.
    StringMap MakeStringMap(StringMapEntries entries);

    // The tracking-id objects, parsers and streams that were not given back.
    int Outstanding() const { return m_outstanding; }

    // The file format that the parser reads, one "key value" a line: "status N" (what a start reports, else 0),
    // "ids DOMAIN DOC VERSION" ("-" for an empty domain), "filter NAME" (of the encryption) and "wrapper TYPE OFFSET".
    // A file is read from its last "%%EOF" line on, where a wrapper follows the inner PDF.
    static std::string PdfText(const std::vector<std::string>& lines);

    // Called with the stream's procedures once a parser has read a stream.
    std::function<void(const KR_FileReadCallbacksRec&)> onStream;
    int streamBlockSize = 7;

    // The document-id service: the id that it derives, and its two results.
    std::string docIdFileId = "file-id";
    int docIdFileResult = 0;
    int docIdFileCheck = -1;
    std::wstring docIdFilePath;

    bool tabsAvailable = true;
    std::vector<HWND> tabsWithIcon;

private:
    struct Parsed
    {
        int status = 0;
        PdfDocument document = nullptr;
        PdfDictionary trailer = nullptr;
        PdfDictionary encryption = nullptr;
    };
    struct Dictionary
    {
        std::map<std::string, std::string> names;
        std::map<std::string, int> integers;
        std::map<std::string, PdfDictionary> dictionaries;
    };
    struct FileStream
    {
        KR_FileReadCallbacksRec callbacks;
    };

    static Store& StoreBehind(TrackingIds ids);
    void Serve(sandbox::HostTables& tables);
    Parsed Parse(const std::string& text);
    PdfDictionary AddDictionary(Dictionary dictionary);

    std::map<PdfDocument, Store> m_stores;
    std::map<Document, Details> m_details;
    std::deque<PdfDocument> m_openStores;  // behind each tracking-id handle
    std::deque<Parsed> m_parsers;          // behind each parser handle
    std::deque<FileStream> m_streams;      // behind each stream handle
    std::deque<Dictionary> m_dictionaries; // behind each dictionary of a parsed file
    std::deque<Document> m_views;          // behind each view handle
    std::deque<StringMapEntries> m_maps;   // behind each string map
    std::deque<char> m_parsedDocuments;    // an address for each PDF document of a parsed file
    int m_outstanding = 0;
};
