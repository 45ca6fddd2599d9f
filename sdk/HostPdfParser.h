// The host's PDF parser, for a file that is not open as a document. Whatever it hands out lives until it is released.
#pragma once

#include "sdk/HostDocument.h"
#include "sdk/HostFiles.h"

DECLARE_HOST_HANDLE(PdfParser);

// What the parser says of a start. Any other value is a failure of its own.
enum class ParseStatus
{
    Parsed = 0,
    // The document is encrypted by a security handler that the host does not have; its encryption dictionary can
    // still be read.
    UnknownSecurity = 4,
};

inline constexpr HostOp<Table::PdfParser, Ours(0), PdfParser()> HostPdfParserNew;
inline constexpr HostOp<Table::PdfParser, Ours(1), ParseStatus(PdfParser, const wchar_t* path, int reserved)>
    HostPdfParserStartFile;
// The parser reads the stream, which stays the caller's. Both reserved values are 0.
inline constexpr HostOp<Table::PdfParser, Ours(2), ParseStatus(PdfParser, HostFile stream, int, int)>
    HostPdfParserStartStream;
// These three are null when the file has no such part.
inline constexpr HostOp<Table::PdfParser, Ours(3), PdfDictionary(PdfParser)> HostPdfParserGetTrailer;
inline constexpr HostOp<Table::PdfParser, Ours(4), PdfDocument(PdfParser)> HostPdfParserGetDocument;
inline constexpr HostOp<Table::PdfParser, Ours(5), PdfDictionary(PdfParser)> HostPdfParserGetEncryptDict;
inline constexpr HostOp<Table::PdfParser, Ours(6), void(PdfParser)> HostPdfParserRelease;
