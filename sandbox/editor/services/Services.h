// The editor's side of sdk/: each function serves one group of host operations.
#pragma once

#include "sandbox/editor/Editor.h"
#include "sdk/HostStrings.h"
#include "sdk/HostUi.h"
#include "win/Handle.h"

#include <string>
#include <vector>

namespace sandbox
{
void ServeTables(HostTables& tables);
void ServeStrings(HostTables& tables);
void ServeApplication(HostTables& tables);
void ServeLanguage(HostTables& tables);
void ServeDocuments(HostTables& tables);
void ServeDocumentOperations(HostTables& tables);
void ServePdf(HostTables& tables);
void ServeParser(HostTables& tables);
void ServeTrackingIds(HostTables& tables);
void ServeDocIdFile(HostTables& tables);
void ServeTabs(HostTables& tables);
void ServeMessageBars(HostTables& tables);
void ServeProgress(HostTables& tables);
void ServeStringMaps(HostTables& tables);
void ServeUi(HostTables& tables);
void ServeHandlers(HostTables& tables);
void ServeUsage(HostTables& tables);
void ServeScriptPlugins(HostTables& tables);
void ServeRibbon(HostTables& tables);
void ServeFiles(HostTables& tables);
void ServeXml(HostTables& tables);
void ServeCrypto(HostTables& tables);
void ServeMail(HostTables& tables);

// The editor's byte strings hold UTF-8 where they hold text.
template <>
struct ObjectBehind<ByteString>
{
    using Type = std::string;
};

template <>
struct ObjectBehind<WideString>
{
    using Type = std::wstring;
};

template <>
struct ObjectBehind<ByteStringArray>
{
    using Type = std::vector<std::string>;
};

template <>
struct ObjectBehind<WideStringArray>
{
    using Type = std::vector<std::wstring>;
};

template <>
struct ObjectBehind<HostBitmap>
{
    using Type = UniqueBitmap;
};

template <typename Handle>
auto& ObjectOf(Handle handle)
{
    return TheEditor().handles[handle];
}

template <typename Handle>
Handle Give(typename ObjectBehind<Handle>::Type object = {})
{
    return TheEditor().handles.Give<Handle>(std::move(object));
}

template <typename Handle>
void Release(Handle handle)
{
    TheEditor().handles.Release(handle);
}

// Answers with one of the editor's facts, unless that is empty.
template <auto Fact, typename String>
void TellFact(String* out)
{
    if (const auto& text = TheEditor().facts.*Fact; !text.empty())
        ObjectOf(*out) = text;
}

template <auto Fact>
int TellFlag()
{
    return TheEditor().facts.*Fact;
}
} // namespace sandbox
