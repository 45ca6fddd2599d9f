/*
 * Answers the plug-in's questions about open documents and their views. Each function turns the
 * handle into the editor's own object with ObjectOf and reads the current state from it, so
 * nothing is cached here. Texts are written into a string object that the caller supplies.
 */
#include "base/Files.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
void ServeDocuments(HostTables& tables)
{
    tables.Serve(HostAppGetActiveDocument, "HostAppGetActiveDocument", [] { return TheEditor().activeDocument; });
    tables.Serve(HostDocGetPdfDocument, "HostDocGetPdfDocument", [](Document doc) { return ObjectOf(doc).pdf; });
    tables.Serve(HostDocGetFilePath, "HostDocGetFilePath",
                 [](Document doc, WideString* out) { ObjectOf(*out) = ObjectOf(doc).path; });
    // The name is cut from the path at each call, so it follows the document when its path
    // changes.
    tables.Serve(HostDocGetFileName, "HostDocGetFileName",
                 [](Document doc, WideString* out) { ObjectOf(*out) = GetFileNameFromPath(ObjectOf(doc).path); });
    // Derived from the handler's name alone: an empty name means not encrypted, so this agrees
    // with the name that the next function gives.
    tables.Serve(HostDocIsEncrypted, "HostDocIsEncrypted",
                 [](Document doc) -> int { return !ObjectOf(doc).securityHandler.empty(); });
    tables.Serve(HostDocGetSecurityHandlerName, "HostDocGetSecurityHandlerName",
                 [](Document doc, WideString* out) { ObjectOf(*out) = ObjectOf(doc).securityHandler; });
    tables.Serve(HostDocGetCreationKind, "HostDocGetCreationKind",
                 [](Document doc) { return static_cast<int>(ObjectOf(doc).creationKind); });
    tables.Serve(HostDocIsChanged, "HostDocIsChanged", [](Document doc) -> int { return ObjectOf(doc).changed; });
    tables.Serve(HostDocGetType, "HostDocGetType", [](Document doc) {
        ObjectOf(doc);
        return PdfDocumentType;
    });
    tables.Serve(HostDocAllowsPrompts, "HostDocAllowsPrompts",
                 [](Document doc) -> int { return ObjectOf(doc).allowsPrompts; });
    tables.Serve(HostDocGetView, "HostDocGetView", [](Document doc) { return ObjectOf(doc).view; });
    // A document may have no tab, and the answer is then null.
    tables.Serve(HostDocGetTabWindow, "HostDocGetTabWindow", [](Document doc) -> HWND {
        const auto& tab = ObjectOf(doc).tab;
        return tab ? tab->Handle() : nullptr;
    });

    tables.Serve(HostDocViewGetDocument, "HostDocViewGetDocument", [](DocumentView view) { return ObjectOf(view); });
    // Takes two lookups: the view's object is a document handle, and that handle's object holds
    // the page count.
    tables.Serve(HostDocViewGetPageCount, "HostDocViewGetPageCount",
                 [](DocumentView view) { return ObjectOf(ObjectOf(view)).pageCount; });
}
} // namespace sandbox
