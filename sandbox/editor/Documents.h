#pragma once

#include "sandbox/editor/Handles.h"
#include "sdk/HostDocument.h"

#include <map>
#include <string>

namespace sandbox
{
struct OpenDocument
{
    std::wstring path;
    std::wstring securityHandler{}; // empty when it is not encrypted
    PdfDocument pdf = nullptr;
};

struct PdfContent
{
    PdfDictionary info = nullptr;
};

using Dictionary = std::map<std::string, std::wstring>;

template <>
struct ObjectBehind<Document>
{
    using Type = OpenDocument;
};

template <>
struct ObjectBehind<PdfDocument>
{
    using Type = PdfContent;
};

template <>
struct ObjectBehind<PdfDictionary>
{
    using Type = Dictionary;
};

// Makes the handles of a document, which becomes the active one. Without information it has no dictionary for it.
Document AddDocument(OpenDocument document, const Dictionary& info = {});
} // namespace sandbox
