/*
 * Takes a document from the read of its file through changes and saves to its close, and calls the
 * plug-in's event callbacks on the way. The state sits in the editor's handle table: a document
 * handle leads to an OpenDocument, whose PDF handle leads to the parsed file and the tracking ids.
 * The plug-in is called in the middle of these functions and may change that state, so handles are
 * looked up again after a call. The editor's own event strings, made by Emit, record how each
 * open, save or close came out.
 */
#include "sandbox/editor/DocumentActions.h"

#include "base/Files.h"
#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/editor/services/Services.h"
#include "sandbox/pdf/IncrementalUpdate.h"
#include "sdk/VeltraTable.h"

#include <algorithm>

namespace sandbox
{
namespace
{
struct FileFacts
{
    // Shared, because the PDF document and the dictionaries lent out of it keep the same parsed
    // file.
    std::shared_ptr<const pdf::File> file;
    std::wstring securityHandler;
    int pageCount = 0;
};

// A count that cannot be read is no reason to refuse the file: the editor does not show pages.
int PageCount(const pdf::File& file)
{
    // Each step down from the trailer may find nothing, and the missing link is passed on as an
    // empty value, which ends as a count of 0.
    try
    {
        const std::optional<pdf::Dictionary> root = file.ResolveDictionary(file.Trailer().Find("Root"));
        const std::optional<pdf::Dictionary> pages = root ? file.ResolveDictionary(root->Find("Pages")) : std::nullopt;
        const pdf::Object* const count = pages ? pages->Find("Count") : nullptr;
        const pdf::Object value = count ? file.Resolve(*count) : pdf::Object{};
        // The count in the file is 64 bits wide and may be nonsense: -3 becomes 0, and 5000000000
        // becomes 2147483647.
        return value.As<std::int64_t>()
                   ? static_cast<int>(std::clamp<std::int64_t>(*value.As<std::int64_t>(), 0, INT32_MAX))
                   : 0;
    }
    catch (const pdf::Malformed&)
    {
        return 0;
    }
}

// Null when the file cannot be read, when its structure is malformed, or when its encryption entry
// is, since SecurityHandlerName throws for that. A bad page count does not refuse the file,
// because PageCount catches its own errors.
std::optional<FileFacts> ReadPdfFile(const std::wstring& path)
{
    std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    try
    {
        auto file = std::make_shared<const pdf::File>(std::move(*bytes));
        return FileFacts{file, SecurityHandlerName(*file), PageCount(*file)};
    }
    catch (const pdf::Malformed&)
    {
        return std::nullopt;
    }
}

// Tells the plug-in of a document event, when it serves that event.
template <auto Slot, typename... Args>
void Tell(Args... args)
{
    // The slot is a pointer to a member of the callback record, so one template serves callbacks
    // of different signatures. Without a registered record, or with a null slot, nothing is
    // called.
    const KR_DocEventCallbacksRec* const events = TheEditor().registered.docEvents;
    if (events && events->*Slot)
        (events->*Slot)(events->clientData, args...);
}

void Emit(const char* event, const std::wstring& path)
{
    TheEditor().events.Emit(std::string(event) + " " + WideToUtf8String(path));
}

// Brings the tab's mark and the frame in line with the document's flag, so it comes after the flag
// is set. The tab is missing when the frame had no window as the document opened.
void ShowChange(Document doc)
{
    const OpenDocument& document = TheEditor().handles[doc];
    if (document.tab)
        document.tab->SetChanged(document.changed);
    TheEditor().frame.Layout();
}

template <typename Entry>
std::string AskText(Entry entry, Hft table, Document doc)
{
    Handles& handles = TheEditor().handles;
    auto answer = handles.Give<ByteString>({});
    entry(table, doc, &answer);
    // Copied out before the release, since the string belongs to the handle.
    std::string text = handles[answer];
    handles.Release(answer);
    return text;
}
} // namespace

Document OpenFile(const std::wstring& path, CreationKind kind)
{
    Editor& editor = TheEditor();
    std::optional<FileFacts> facts = ReadPdfFile(path);
    if (!facts)
    {
        Emit("unreadable", path);
        return nullptr;
    }

    // Any kind other than Opened starts as changed.
    const Document doc = editor.handles.Lend<Document>({.path = path,
                                                        .securityHandler = facts->securityHandler,
                                                        .pdf = LendPdfDocument(facts->file),
                                                        .pageCount = facts->pageCount,
                                                        .creationKind = kind,
                                                        .changed = kind != CreationKind::Opened});
    OpenDocument& document = editor.handles[doc];
    // The view's content is the document's handle, so the view can only be lent once that handle
    // exists.
    const DocumentView view = document.view = editor.handles.Lend<DocumentView>(doc);
    if (editor.frame.Handle())
    {
        document.tab = std::make_unique<DocumentTab>(doc, GetFileNameFromPath(path));
        document.tab->Open(editor.frame.Handle());
    }
    // Listed and made active before the first event, so that a callback which asks the editor for
    // its documents already finds this one.
    editor.documents.push_back(doc);
    editor.Activate(doc);

    Tell<&KR_DocEventCallbacksRec::fileOpened>(doc, path.c_str());
    Tell<&KR_DocEventCallbacksRec::didOpen>(doc);
    Tell<&KR_DocEventCallbacksRec::refresh>(doc);
    Tell<&KR_DocEventCallbacksRec::didRender>(view);
    Emit("opened", path);
    return doc;
}

void MarkChanged(Document doc)
{
    TheEditor().handles[doc].changed = true;
    ShowChange(doc);
}

void ClearChanged(Document doc)
{
    TheEditor().handles[doc].changed = false;
    ShowChange(doc);
}

bool SaveDocument(Document doc)
{
    // A copy: the document may close during the save.
    const std::wstring path = TheEditor().handles[doc].path;
    return SaveDocumentAs(doc, path, SaveAsKind::Move);
}

bool SaveDocumentAs(Document doc, const std::wstring& path, SaveAsKind kind)
{
    Editor& editor = TheEditor();
    if (path == editor.handles[doc].path)
        kind = SaveAsKind::Move; // a copy over its own file is its save
    Tell<&KR_DocEventCallbacksRec::willSave>(doc, 0, path.c_str());
    // A plug-in that pumps messages during the event may have let the document close: there is nothing left to save.
    if (std::ranges::find(editor.documents, doc) == editor.documents.end())
    {
        Emit("save failed", path);
        return false;
    }

    // What the plug-in committed during the event goes into this save.
    PdfContent& pdf = editor.handles[editor.handles[doc].pdf];
    // A document from AddDocument has no file behind it, and so no bytes to write.
    if (!pdf.file)
        Fault("the editor saves only documents that it opened from a file");
    // Ids that were set but not committed stay out of the file: without a commit the bytes are
    // written just as they were read.
    std::string bytes =
        pdf.tracking.committed ? pdf::AppendTrackingIds(*pdf.file, pdf.tracking.ids) : pdf.file->Bytes();
    // An arranged failure is tested first, so the disk is not touched then. The return comes
    // before any state changes: the document stays changed and its ids stay committed, and a later
    // save writes them.
    if (editor.failSaves || !WriteWholeFile(path, bytes))
    {
        Emit("save failed", path);
        return false;
    }
    if (kind == SaveAsKind::Move)
    {
        try
        {
            // The bytes just written become the document's file, so that the next update is
            // appended to them and not to the older content.
            pdf.file = std::make_shared<const pdf::File>(std::move(bytes));
        }
        catch (const pdf::Malformed& error)
        {
            Fault(std::string("the editor wrote a file that it cannot read: ") + error.what());
        }
        // Otherwise the next save would append the same ids once more.
        pdf.tracking.committed = false;
        OpenDocument& document = editor.handles[doc];
        document.changed = false;
        if (document.path != path)
        {
            document.path = path;
            if (document.tab)
                document.tab->SetName(GetFileNameFromPath(path));
        }
        ShowChange(doc);
    }

    Emit("saved", path);
    // Comes after the state is updated, so that the plug-in sees a moved document under its new
    // path and without changes.
    Tell<&KR_DocEventCallbacksRec::didSave>(doc);
    return true;
}

void CloseDocument(Document doc)
{
    // Sent while the document, its view and its PDF handles are all still valid, so that the
    // plug-in can use them one last time.
    Tell<&KR_DocEventCallbacksRec::willClose>(doc);

    Editor& editor = TheEditor();
    OpenDocument& document = editor.handles[doc];
    // A copy, because the closing event needs the path after the document is gone.
    const std::wstring path = document.path;
    document.tab.reset();
    if (document.view)
        editor.handles.Release(document.view);
    // The PDF handle is read out of the document, so it has to go before the document's own
    // handle.
    ReleasePdfDocument(document.pdf);
    editor.handles.Release(doc);

    std::erase(editor.documents, doc);
    // The document opened last takes over. With A, B and C open and C active, closing C activates
    // B, while closing A leaves C active.
    if (editor.activeDocument == doc)
        editor.activeDocument = editor.documents.empty() ? nullptr : editor.documents.back();
    editor.Activate(editor.activeDocument);
    Emit("closed", path);
}

void ReportOperation(Document doc, const std::wstring& type, const std::wstring& name,
                     const std::optional<StringMapEntries>& operands)
{
    // Lent only for the length of the callback: the map is released as soon as the plug-in
    // returns.
    const StringMap map = operands ? LendStringMap(*operands) : nullptr;
    Tell<&KR_DocEventCallbacksRec::operation>(doc, type.c_str(), name.c_str(), map);
    if (map)
        ReleaseStringMap(map);
}

std::pair<std::string, std::string> AskIdPaths(Document doc)
{
    const Hft table = TheEditor().tables.Find(VeltraTable);
    return {AskText(VeltraGetViewDocIdURL, table, doc), AskText(VeltraGetViewVersionIdURL, table, doc)};
}
} // namespace sandbox
