/*
 * Builds and takes down the handles through which the plug-in reaches a PDF and its dictionaries.
 * A PdfContent lists every dictionary lent from it, nested ones included, and each dictionary
 * points back to that list, so that children found later join it. ReleasePdfDocument then ends
 * them all with one pass over the list. The content has to stay at its address while its
 * dictionaries are in use.
 */
#include "sandbox/editor/Documents.h"

#include "sandbox/editor/Editor.h"

namespace sandbox
{
namespace
{
PdfDictionary Lend(std::shared_ptr<const pdf::File> file, pdf::Dictionary entries, std::vector<PdfDictionary>& lent)
{
    // The dictionary shares ownership of the file, so it can still resolve references after a save
    // has given the document a new one.
    const auto dictionary = TheEditor().handles.Lend<PdfDictionary>({std::move(file), std::move(entries), &lent});
    lent.push_back(dictionary);
    return dictionary;
}

std::optional<pdf::Dictionary> InfoOf(const pdf::File& file)
{
    try
    {
        return file.ResolveDictionary(file.Trailer().Find("Info"));
    }
    catch (const pdf::Malformed&)
    {
        return std::nullopt; // the document has no information then, as for any other reader
    }
}
} // namespace

Document AddDocument(OpenDocument document, const InfoTexts& info)
{
    Editor& editor = TheEditor();
    // Sets the PDF handle whatever the caller passed in, with no file and no tracking ids.
    document.pdf = LendPdfDocument(nullptr);
    if (!info.empty())
    {
        pdf::Dictionary entries;
        for (const auto& [key, text] : info)
            entries.Set(key, {pdf::String{pdf::EncodeText(text)}});
        editor.handles[document.pdf].info = LendDictionary(document.pdf, entries);
    }
    const Document doc = editor.handles.Lend<Document>(std::move(document));
    editor.documents.push_back(doc);
    // Sets the active document directly: no tab, view or plug-in event comes of it.
    return editor.activeDocument = doc;
}

PdfDocument LendPdfDocument(const std::shared_ptr<const pdf::File>& file)
{
    const PdfDocument pdf = TheEditor().handles.Lend<PdfDocument>({file});
    if (file)
    {
        PdfContent& content = TheEditor().handles[pdf];
        // A file without tracking ids starts with empty ones, and uncommitted.
        content.tracking.ids = pdf::ReadTrackingIds(*file).value_or(pdf::TrackingIds{});
        if (const std::optional<pdf::Dictionary> info = InfoOf(*file))
            content.info = LendDictionary(pdf, *info);
    }
    return pdf;
}

PdfDictionary LendDictionary(PdfDocument owner, const pdf::Dictionary& entries)
{
    PdfContent& content = TheEditor().handles[owner];
    return Lend(content.file, entries, content.lent);
}

PdfDictionary LendChild(PdfDictionary parent, const std::string& key)
{
    PdfDictionaryContent& content = TheEditor().handles[parent];
    // The same key gives the same handle again, so repeated questions do not lengthen the list.
    if (const auto known = content.children.find(key); known != content.children.end())
        return known->second;

    const pdf::Object* const value = content.entries.Find(key);
    std::optional<pdf::Dictionary> child;
    // With a file the value may be a reference and is resolved. Without one, only a dictionary
    // written directly in the entry counts. A key with no dictionary is not remembered, so it is
    // looked up again next time.
    if (value && content.file)
        child = content.file->ResolveDictionary(value);
    else if (value && value->As<pdf::Dictionary>())
        child = *value->As<pdf::Dictionary>();
    if (!child)
        return nullptr;
    return content.children[key] = Lend(content.file, std::move(*child), *content.lent);
}

void ReleasePdfDocument(PdfDocument pdf)
{
    Handles& handles = TheEditor().handles;
    // The list holds children beside their parents, so no walk down the tree is needed. It lives
    // in the PDF's content, which therefore goes last.
    for (const PdfDictionary dictionary : handles[pdf].lent)
        handles.Release(dictionary);
    handles.Release(pdf);
}

std::wstring SecurityHandlerName(const pdf::File& file)
{
    const std::optional<pdf::Dictionary> encryption = file.ResolveDictionary(file.Trailer().Find("Encrypt"));
    if (!encryption)
        return {};
    const pdf::Object* const filter = encryption->Find("Filter");
    // Only a name written directly in the entry counts. A missing filter or one of another type
    // leaves this empty, which ends as "Unknown Encryption".
    const std::string name = filter && filter->As<pdf::Name>() ? filter->As<pdf::Name>()->text : "";
    if (name == "Standard")
        return L"Password Encryption";
    if (name == "Adobe.PubSec")
        return L"Certificate Encryption";
    if (name == "KelvaneRMS" || name == "KelvaneRMSV2" || name == "MicrosoftIRMServices")
        return L"RMS Encryption";
    return name.empty() ? L"Unknown Encryption" : pdf::DecodeText(name);
}
} // namespace sandbox
