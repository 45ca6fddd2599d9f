// The dictionaries of PDF documents, open ones and those of the parser alike.
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
namespace
{
// The entry behind its references; nothing for a missing or damaged one, as a reader that skips it would see.
pdf::Object Entry(PdfDictionary dictionary, const char* key)
{
    const PdfDictionaryContent& content = ObjectOf(dictionary);
    const pdf::Object* const value = key ? content.entries.Find(key) : nullptr;
    if (!value)
        return {};
    try
    {
        return content.file ? content.file->Resolve(*value) : *value;
    }
    catch (const pdf::Malformed&)
    {
        return {};
    }
}

PdfDictionary Child(PdfDictionary dictionary, const char* key)
{
    try
    {
        return key ? LendChild(dictionary, key) : nullptr;
    }
    catch (const pdf::Malformed&)
    {
        return nullptr;
    }
}
} // namespace

void ServePdf(HostTables& tables)
{
    tables.Serve(HostPdfDocGetInfoDict, "HostPdfDocGetInfoDict", [](PdfDocument pdf) { return ObjectOf(pdf).info; });
    tables.Serve(HostPdfDictGetText, "HostPdfDictGetText",
                 [](PdfDictionary dictionary, const char* key, WideString* out) {
                     if (const pdf::Object value = Entry(dictionary, key); value.As<pdf::String>())
                         ObjectOf(*out) = pdf::DecodeText(value.As<pdf::String>()->bytes);
                 });
    tables.Serve(HostPdfDictGetDict, "HostPdfDictGetDict", Child);
    tables.Serve(HostPdfDictGetName, "HostPdfDictGetName",
                 [](PdfDictionary dictionary, const char* key, ByteString* out) {
                     if (const pdf::Object value = Entry(dictionary, key); value.As<pdf::Name>())
                         ObjectOf(*out) = value.As<pdf::Name>()->text;
                 });
    tables.Serve(HostPdfDictGetInteger, "HostPdfDictGetInteger", [](PdfDictionary dictionary, const char* key) {
        const pdf::Object value = Entry(dictionary, key);
        const std::int64_t* const number = value.As<std::int64_t>();
        return number && *number >= INT32_MIN && *number <= INT32_MAX ? static_cast<int>(*number) : 0;
    });
}
} // namespace sandbox
