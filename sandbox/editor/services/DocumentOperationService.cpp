/*
 * Lets the plug-in save, close and open documents and mark them changed or unchanged. The wrappers
 * match the host's signatures, leave the unnamed numbers unused and pass the work to the document
 * actions.
 */
#include "sandbox/common/Fault.h"
#include "sandbox/editor/DocumentActions.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
namespace
{
// The check must come first, because a std::wstring cannot be built from a null pointer. The
// operation's name only serves the fault's text.
std::wstring PathOf(const wchar_t* path, const char* operation)
{
    if (!path)
        Fault(std::string(operation) + " was given no path");
    return path;
}

// As the editor's own save, which answers nothing: what became of it shows in the document's events.
void Save(Document doc, int, int, int)
{
    SaveDocument(doc);
}

int SaveAs(Document doc, const wchar_t* path, int, int, int asCopy, int)
{
    // Any number but 0 and 1 is a fault and is not taken as true: 1 picks SaveAsKind::Copy and 0
    // picks SaveAsKind::Move.
    if (asCopy != 0 && asCopy != 1)
        Fault("HostDocSaveAs takes 0 or 1 for a copy, not " + std::to_string(asCopy));
    return SaveDocumentAs(doc, PathOf(path, "HostDocSaveAs"), asCopy ? SaveAsKind::Copy : SaveAsKind::Move);
}

int SaveVersion(Document doc, int, int, int, int)
{
    // The same save as in Save, but here the result goes back to the plug-in.
    return SaveDocument(doc);
}

void Close(Document doc, int, int, int)
{
    CloseDocument(doc);
}

Document Open(const wchar_t* path, int, int, int)
{
    return OpenFile(PathOf(path, "HostDocOpen"));
}

// The editor's facts hold for each of its documents.
template <auto Fact>
int TellDocumentFlag(Document doc)
{
    // The handle is looked up although the answer does not depend on the document.
    ObjectOf(doc);
    return TellFlag<Fact>();
}
} // namespace

void ServeDocumentOperations(HostTables& tables)
{
    tables.Serve(HostDocSave, "HostDocSave", Save);
    tables.Serve(HostDocSaveAs, "HostDocSaveAs", SaveAs);
    tables.Serve(HostDocSaveVersion, "HostDocSaveVersion", SaveVersion);
    tables.Serve(HostDocClose, "HostDocClose", Close);
    tables.Serve(HostDocOpen, "HostDocOpen", Open);
    tables.Serve(HostDocNeedsSaveDialog, "HostDocNeedsSaveDialog",
                 TellDocumentFlag<&EditorFacts::convertAsksForTarget>);
    tables.Serve(HostDocBlocksCommands, "HostDocBlocksCommands", TellDocumentFlag<&EditorFacts::blocksCommands>);
    tables.Serve(HostDocSetChanged, "HostDocSetChanged", MarkChanged);
    tables.Serve(HostDocClearChanged, "HostDocClearChanged", ClearChanged);
}
} // namespace sandbox
