// The host's open documents and their PDF content. The host owns all three kinds of handle.
#pragma once

#include "sdk/HostStrings.h"

DECLARE_HOST_HANDLE(Document);
DECLARE_HOST_HANDLE(PdfDocument);
DECLARE_HOST_HANDLE(PdfDictionary);

inline constexpr HostOp<Table::Document, Ours(0), PdfDocument(Document)> HostDocGetPdfDocument;
inline constexpr HostOp<Table::Document, Ours(1), void(Document, WideString*)> HostDocGetFilePath;
inline constexpr HostOp<Table::Document, Ours(2), int(Document)> HostDocIsEncrypted;
inline constexpr HostOp<Table::Document, Ours(3), void(Document, WideString*)> HostDocGetSecurityHandlerName;

inline constexpr HostOp<Table::PdfDocument, Ours(0), PdfDictionary(PdfDocument)> HostPdfDocGetInfoDict;
inline constexpr HostOp<Table::PdfDictionary, Ours(0), void(PdfDictionary, const char* key, WideString*)>
    HostPdfDictGetText;
