#include "base/Files.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
void ServeDocuments(HostTables& tables)
{
    tables.Serve(HostAppGetActiveDocument, [] { return TheEditor().activeDocument; });
    tables.Serve(HostDocGetPdfDocument, [](Document doc) { return ObjectOf(doc).pdf; });
    tables.Serve(HostDocGetFilePath, [](Document doc, WideString* out) { ObjectOf(*out) = ObjectOf(doc).path; });
    tables.Serve(HostDocGetFileName,
                 [](Document doc, WideString* out) { ObjectOf(*out) = GetFileNameFromPath(ObjectOf(doc).path); });
    tables.Serve(HostDocIsEncrypted, [](Document doc) -> int { return !ObjectOf(doc).securityHandler.empty(); });
    tables.Serve(HostDocGetSecurityHandlerName,
                 [](Document doc, WideString* out) { ObjectOf(*out) = ObjectOf(doc).securityHandler; });
    tables.Serve(HostDocGetCreationKind, [](Document doc) { return static_cast<int>(ObjectOf(doc).creationKind); });
    tables.Serve(HostDocIsChanged, [](Document doc) -> int { return ObjectOf(doc).changed; });
    tables.Serve(HostDocGetType, [](Document doc) {
        ObjectOf(doc);
        return PdfDocumentType;
    });
    tables.Serve(HostDocAllowsPrompts, [](Document doc) -> int { return ObjectOf(doc).allowsPrompts; });
    tables.Serve(HostDocGetView, [](Document doc) { return ObjectOf(doc).view; });
    tables.Serve(HostDocGetTabWindow, [](Document doc) -> HWND {
        const auto& tab = ObjectOf(doc).tab;
        return tab ? tab->Handle() : nullptr;
    });

    tables.Serve(HostDocViewGetDocument, [](DocumentView view) { return ObjectOf(view); });
    tables.Serve(HostDocViewGetPageCount, [](DocumentView view) { return ObjectOf(ObjectOf(view)).pageCount; });
}
} // namespace sandbox
