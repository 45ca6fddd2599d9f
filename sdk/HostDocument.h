// The host's open documents and their PDF content. The host owns all of these handles.
#pragma once

#include "sdk/HostStrings.h"

#include <windows.h>

DECLARE_HOST_HANDLE(Document);
DECLARE_HOST_HANDLE(DocumentView);
DECLARE_HOST_HANDLE(PdfDocument);
DECLARE_HOST_HANDLE(PdfDictionary);

// How a document came to be, as the host tells it. 0: it was opened from a file.
enum class CreationKind
{
    Opened = 0,
    FromFile = 2, // made from another file, which gives it its name
    Portfolio = 6,
};

inline constexpr HostOp<Table::Document, 4, PdfDocument(Document)> HostDocGetPdfDocument;
inline constexpr HostOp<Table::Document, Ours(1), void(Document, WideString*)> HostDocGetFilePath;
inline constexpr HostOp<Table::Document, Ours(2), int(Document)> HostDocIsEncrypted;
inline constexpr HostOp<Table::Document, Ours(3), void(Document, WideString*)> HostDocGetSecurityHandlerName;
inline constexpr HostOp<Table::Document, Ours(4), void(Document, WideString*)> HostDocGetFileName;
inline constexpr HostOp<Table::Document, Ours(5), int(Document)> HostDocGetCreationKind;
// Non-zero when the document has changes that are not saved.
inline constexpr HostOp<Table::Document, Ours(6), int(Document)> HostDocIsChanged;
inline constexpr HostOp<Table::Document, Ours(7), int(Document)> HostDocGetType;
// Zero when the document must not start anything that asks the user, as while it is shown in a browser.
inline constexpr HostOp<Table::Document, Ours(8), int(Document)> HostDocAllowsPrompts;
// Null for a document that is not shown.
inline constexpr HostOp<Table::Document, Ours(9), DocumentView(Document)> HostDocGetView;
// The document's tab in the frame, or null.
inline constexpr HostOp<Table::Document, Ours(10), HWND(Document)> HostDocGetTabWindow;

// Saves run the document events. The reserved arguments are those that a plug-in passes. A save answers nothing: only
// its did-save event tells that the document was written.
inline constexpr HostOp<Table::Document, Ours(11), void(Document, int reserved, int reserved2, int reserved3)>
    HostDocSave;
// With `asCopy` 0 the document goes on under the new path; with 1 a copy is written and the document keeps its own.
inline constexpr HostOp<Table::Document, Ours(12),
                        int(Document, const wchar_t* path, int reserved, int reserved2, int asCopy, int reserved3)>
    HostDocSaveAs;
// Saves the document as a new version of itself.
inline constexpr HostOp<Table::Document, 79, int(Document, int reserved, int reserved2, int reserved3, int reserved4)>
    HostDocSaveVersion;
// Closes without asking; changes that are not saved are lost.
inline constexpr HostOp<Table::Document, Ours(13), void(Document, int reserved, int reserved2, int reserved3)>
    HostDocClose;
// Null when the file cannot be opened.
inline constexpr HostOp<Table::Document, Ours(14), Document(const wchar_t* path, int reserved, int show, int activate)>
    HostDocOpen;
// Non-zero when a converted document is to be saved where the user chooses, and opened from there.
inline constexpr HostOp<Table::Document, 54, int(Document)> HostDocNeedsSaveDialog;
inline constexpr HostOp<Table::Document, Ours(15), void(Document)> HostDocSetChanged;
inline constexpr HostOp<Table::Document, Ours(16), void(Document)> HostDocClearChanged;
// Non-zero when the document must not be converted, cloned or given a new version, as while it is being signed.
inline constexpr HostOp<Table::Document, Ours(17), int(Document)> HostDocBlocksCommands;

inline constexpr HostOp<Table::DocumentView, Ours(0), int(DocumentView)> HostDocViewGetPageCount;
inline constexpr HostOp<Table::DocumentView, Ours(1), Document(DocumentView)> HostDocViewGetDocument;

inline constexpr HostOp<Table::PdfDocument, Ours(0), PdfDictionary(PdfDocument)> HostPdfDocGetInfoDict;
inline constexpr HostOp<Table::PdfDictionary, Ours(0), void(PdfDictionary, const char* key, WideString*)>
    HostPdfDictGetText;
// Null when there is no such dictionary.
inline constexpr HostOp<Table::PdfDictionary, Ours(1), PdfDictionary(PdfDictionary, const char* key)>
    HostPdfDictGetDict;
// The name without its slash; the string is left alone when there is no such name.
inline constexpr HostOp<Table::PdfDictionary, Ours(2), void(PdfDictionary, const char* key, ByteString*)>
    HostPdfDictGetName;
// 0 when there is no such number.
inline constexpr HostOp<Table::PdfDictionary, Ours(3), int(PdfDictionary, const char* key)> HostPdfDictGetInteger;
