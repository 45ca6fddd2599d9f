#include "base/DocumentFacts.h"

#include "base/Files.h"
#include "base/HostStrings.h"
#include "sdk/HostApp.h"

std::wstring GetDocPath(Document doc)
{
    return AskText(HostDocGetFilePath, doc);
}

std::wstring GetDocInfoString(Document doc, const char* key)
{
    const PdfDocument pdf = HostDocGetPdfDocument(doc);
    const PdfDictionary info = pdf ? HostPdfDocGetInfoDict(pdf) : nullptr;
    return info ? AskText(HostPdfDictGetText, info, key) : std::wstring();
}

std::wstring GetDocAttributeText(Document doc)
{
    return HostDocIsEncrypted(doc) ? AskText(HostDocGetSecurityHandlerName, doc) : std::wstring();
}

std::uint32_t GetDocFileSize(Document doc, const std::wstring& path)
{
    return static_cast<std::uint32_t>(ReadFileSize(path.empty() ? GetDocPath(doc) : path).value_or(0));
}

std::wstring GetVTLOutputPath(Document doc, const std::wstring& suffix)
{
    std::wstring path = GetDocPath(doc);
    if (const std::wstring extension = GetFileExtension(path); !extension.empty())
    {
        path.resize(path.size() - extension.size());
        path += suffix + (HostExtUseTrackedExtension() ? L".vtl" : extension);
    }
    return MakeUniqueFileName(path);
}
