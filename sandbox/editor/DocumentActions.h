// What the user does with documents, and what the plug-in hears of it.
#pragma once

#include "sandbox/editor/StringMaps.h"
#include "sdk/HostDocument.h"

#include <optional>
#include <string>
#include <utility>

namespace sandbox
{
// The file becomes the active document, with the events "file opened", "did open", "refresh" and "did render" and
// then the event "opened PATH". Null, with the event "unreadable PATH", for a file that is no PDF that the editor
// reads. A document that the editor makes from the file, rather than opens, starts with changes.
Document OpenFile(const std::wstring& path, CreationKind kind = CreationKind::Opened);

void MarkChanged(Document doc);
void ClearChanged(Document doc);

// Writes the document to its file, with an update that holds its ids when they were committed, between the events
// "will save" and "did save", and the event "saved PATH". A failed write leaves the file as it was, has no "did save"
// and the event "save failed PATH".
bool SaveDocument(Document doc);

// The same to another file, whose path the events and "saved PATH" carry. Moved, the document goes on under that path
// without changes, and its tab takes the file's name; a copy leaves the document as it was, its path, changes and
// ids still to be written included.
enum class SaveAsKind
{
    Move,
    Copy,
};
bool SaveDocumentAs(Document doc, const std::wstring& path, SaveAsKind kind);

// After the event "will close", releases the document and all that belongs to it, with the event "closed PATH".
void CloseDocument(Document doc);

// The operands go to the plug-in as a host string map, or as null.
void ReportOperation(Document doc, const std::wstring& type, const std::wstring& name,
                     const std::optional<StringMapEntries>& operands);

// The document's id and version id paths, as the plug-in's table gives them; empty where it gives none.
std::pair<std::string, std::string> AskIdPaths(Document doc);
} // namespace sandbox
