// What the host says about an open document. Whatever it cannot say is empty or 0.
#pragma once

#include "sdk/HostDocument.h"

#include <cstdint>
#include <string>

std::wstring GetDocPath(Document doc);

// A value of the document information, such as "Author".
std::wstring GetDocInfoString(Document doc, const char* key);

// The name of the document's security handler; empty when it is not encrypted.
std::wstring GetDocAttributeText(Document doc);

// The low 32 bits of the size of the file at `path`, or without a path, of the document's own file.
std::uint32_t GetDocFileSize(Document doc, const std::wstring& path = {});

// A free path beside the document for its converted or cloned form: its name, the suffix, and ".vtl" when the host
// asks for that, else its own extension. A name without an extension is only made unique.
std::wstring GetVTLOutputPath(Document doc, const std::wstring& suffix);
