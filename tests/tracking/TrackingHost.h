// The host's tracking-id store, PDF parser, tabs and document details, served from memory where the stand-in editor
// does not serve them. One at a time, made by a test after its editor. Its handles are the editor's: the editor counts
// them, and a stale one, such as the store of a closed document or a store that was closed, ends the test.
#pragma once

#include "sandbox/editor/Editor.h"
#include "sdk/HostFiles.h"
#include "sdk/HostFurniture.h"
#include "sdk/HostPdfParser.h"
#include "sdk/HostTrackingIds.h"

#include <functional>
#include <map>
#include <string>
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

    explicit TrackingHost(sandbox::HostTables& tables);
    TrackingHost(const TrackingHost&) = delete;
    TrackingHost& operator=(const TrackingHost&) = delete;
    ~TrackingHost();

    static TrackingHost& Current();

    // What the test reads and arranges, also of a PDF that has gone.
    Store& StoreOf(PdfDocument pdf) { return m_stores[pdf]; }
    Store& StoreOf(Document doc);
    // Of an open document only.
    Details& DetailsOf(Document doc);
    DocumentView ViewOf(Document doc);

    // A document of the editor that carries ids; an empty domain is written "".
    Document AddTrackedDocument(const std::wstring& path, const std::string& domain, const std::string& docId,
                                const std::string& versionId);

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
    static Store& StoreBehind(TrackingIds ids);
    void Serve(sandbox::HostTables& tables);

    std::map<PdfDocument, Store> m_stores;
    std::map<Document, Details> m_details;
};
