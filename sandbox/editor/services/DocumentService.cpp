#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
Document AddDocument(OpenDocument document, const Dictionary& info)
{
    Handles& handles = TheEditor().handles;
    document.pdf = handles.Lend<PdfDocument>({info.empty() ? nullptr : handles.Lend<PdfDictionary>(info)});
    return TheEditor().activeDocument = handles.Lend<Document>(std::move(document));
}

void ServeDocuments(HostTables& tables)
{
    tables.Serve(HostAppGetActiveDocument, [] { return TheEditor().activeDocument; });
    tables.Serve(HostDocGetPdfDocument, [](Document doc) { return ObjectOf(doc).pdf; });
    tables.Serve(HostDocGetFilePath, [](Document doc, WideString* out) { ObjectOf(*out) = ObjectOf(doc).path; });
    tables.Serve(HostDocIsEncrypted, [](Document doc) -> int { return !ObjectOf(doc).securityHandler.empty(); });
    tables.Serve(HostDocGetSecurityHandlerName,
                 [](Document doc, WideString* out) { ObjectOf(*out) = ObjectOf(doc).securityHandler; });
    tables.Serve(HostPdfDocGetInfoDict, [](PdfDocument pdf) { return ObjectOf(pdf).info; });
    tables.Serve(HostPdfDictGetText, [](PdfDictionary dictionary, const char* key, WideString* out) {
        if (const Dictionary& entries = ObjectOf(dictionary); entries.contains(key))
            ObjectOf(*out) = entries.at(key);
    });
}
} // namespace sandbox
