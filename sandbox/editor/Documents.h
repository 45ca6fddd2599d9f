#pragma once

#include "sandbox/editor/DocumentTab.h"
#include "sandbox/editor/Handles.h"
#include "sandbox/pdf/File.h"
#include "sandbox/pdf/TrackingIds.h"
#include "sdk/HostDocument.h"
#include "sdk/HostFurniture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sandbox
{
// What the editor answers for the type of each of its documents.
inline constexpr int PdfDocumentType = 0;

struct MessageBarButton
{
    std::string id;
    std::wstring title;
    MessageBarButtonProc proc;
};

struct MessageBar
{
    std::string name;
    std::wstring message;
    std::wstring title;
    bool shown = true;
    std::vector<MessageBarButton> buttons{};
    void* clientData = nullptr;
};

struct OpenDocument
{
    std::wstring path;
    std::wstring securityHandler{}; // empty when it is not encrypted
    PdfDocument pdf = nullptr;
    int pageCount = 1;
    CreationKind creationKind = CreationKind::Opened;
    bool changed = false;
    bool allowsPrompts = true;
    DocumentView view = nullptr;
    std::unique_ptr<DocumentTab> tab{}; // none while the frame has no window
    std::vector<MessageBar> bars{};
};

// The tracking ids of a PDF as the plug-in changes them. Committed ones are written at the next save.
struct TrackingStore
{
    pdf::TrackingIds ids;
    bool committed = false;
};

struct PdfContent
{
    std::shared_ptr<const pdf::File> file; // null for a document that was made without one
    PdfDictionary info = nullptr;
    TrackingStore tracking{};
    std::vector<PdfDictionary> lent{}; // every dictionary lent out of the file, which goes with it
};

struct PdfDictionaryContent
{
    std::shared_ptr<const pdf::File> file; // resolves what the entries refer to; may be null
    pdf::Dictionary entries;
    std::vector<PdfDictionary>* lent; // of the PDF document that it belongs to
    std::map<std::string, PdfDictionary> children{};
};

template <>
struct ObjectBehind<Document>
{
    using Type = OpenDocument;
};

template <>
struct ObjectBehind<DocumentView>
{
    using Type = Document;
};

template <>
struct ObjectBehind<PdfDocument>
{
    using Type = PdfContent;
};

template <>
struct ObjectBehind<PdfDictionary>
{
    using Type = PdfDictionaryContent;
};

using InfoTexts = std::map<std::string, std::wstring>;

// Makes the handles of a document without a file, which becomes the active one. Without information it has no
// dictionary for it.
Document AddDocument(OpenDocument document, const InfoTexts& info = {});

// The PDF document of a file whose structure was read, with its tracking ids; and its end, with all that it lent.
PdfDocument LendPdfDocument(const std::shared_ptr<const pdf::File>& file);
PdfDictionary LendDictionary(PdfDocument owner, const pdf::Dictionary& entries);
// The dictionary under the key, lent once; null when there is none. Throws pdf::Malformed for a damaged one.
PdfDictionary LendChild(PdfDictionary parent, const std::string& key);
void ReleasePdfDocument(PdfDocument pdf);

// The name that the editor gives the file's security handler: its own for a known filter, else the filter's name.
// Empty when the file is not encrypted; throws pdf::Malformed when its encryption cannot be read.
std::wstring SecurityHandlerName(const pdf::File& file);
} // namespace sandbox
