// The PDF parser, for files that are not open: from a path, or from a stream that the plug-in serves.
#include "base/Files.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/FileStreams.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostPdfParser.h"

namespace sandbox
{
// The parser's own failures.
inline constexpr ParseStatus Unreadable = static_cast<ParseStatus>(1);
inline constexpr ParseStatus Damaged = static_cast<ParseStatus>(2);
inline constexpr ParseStatus NotStarted = static_cast<ParseStatus>(3);

struct ParserState
{
    ParseStatus status = NotStarted;
    PdfDocument document = nullptr; // null unless the structure was read
    PdfDictionary trailer = nullptr;
    PdfDictionary encryption = nullptr;
};

template <>
struct ObjectBehind<PdfParser>
{
    using Type = ParserState;
};

namespace
{
// The standard security handler is the editor's own; any other makes the document unreadable, but not its structure.
constexpr char StandardSecurity[] = "Standard";

void Forget(ParserState& state)
{
    if (state.document)
        ReleasePdfDocument(state.document);
    state = {};
}

ParseStatus Start(PdfParser parser, const std::optional<std::string>& bytes)
{
    ParserState& state = ObjectOf(parser);
    Forget(state);
    if (!bytes)
        return state.status = Unreadable;

    try
    {
        auto file = std::make_shared<const pdf::File>(*bytes);
        const std::optional<pdf::Dictionary> encryption = file->ResolveDictionary(file->Trailer().Find("Encrypt"));
        const pdf::Object* const filter = encryption ? encryption->Find("Filter") : nullptr;

        state.document = LendPdfDocument(file);
        state.trailer = LendDictionary(state.document, file->Trailer());
        state.encryption = encryption ? LendDictionary(state.document, *encryption) : nullptr;
        const bool foreign =
            encryption && !(filter && filter->As<pdf::Name>() && filter->As<pdf::Name>()->text == StandardSecurity);
        return state.status = foreign ? ParseStatus::UnknownSecurity : ParseStatus::Parsed;
    }
    catch (const pdf::Malformed&)
    {
        Forget(state);
        return state.status = Damaged;
    }
}
} // namespace

void ServeParser(HostTables& tables)
{
    tables.Serve(HostPdfParserNew, "HostPdfParserNew", [] { return Give<PdfParser>(); });
    tables.Serve(HostPdfParserStartFile, "HostPdfParserStartFile", [](PdfParser parser, const wchar_t* path, int) {
        return Start(parser, path ? ReadWholeFile(path) : std::nullopt);
    });
    tables.Serve(HostPdfParserStartStream, "HostPdfParserStartStream",
                 [](PdfParser parser, HostFile stream, int, int) { return Start(parser, ReadAll(stream)); });
    tables.Serve(HostPdfParserGetTrailer, "HostPdfParserGetTrailer",
                 [](PdfParser parser) { return ObjectOf(parser).trailer; });
    tables.Serve(HostPdfParserGetEncryptDict, "HostPdfParserGetEncryptDict",
                 [](PdfParser parser) { return ObjectOf(parser).encryption; });
    tables.Serve(HostPdfParserGetDocument, "HostPdfParserGetDocument",
                 [](PdfParser parser) { return ObjectOf(parser).document; });
    tables.Serve(HostPdfParserRelease, "HostPdfParserRelease", [](PdfParser parser) {
        Forget(ObjectOf(parser));
        Release(parser);
    });
}
} // namespace sandbox
