// The host's file streams and its XML reader.
#pragma once

#include "sdk/HostStrings.h"

#include <cstddef>

DECLARE_HOST_HANDLE(HostFile);
DECLARE_HOST_HANDLE(XmlNode);

inline constexpr HostOp<Table::File, Ours(0), HostFile(const wchar_t* path)> HostFileOpen;
inline constexpr HostOp<Table::File, Ours(1), int(HostFile)> HostFileGetSize;
inline constexpr HostOp<Table::File, Ours(2), int(HostFile, void* buffer, int offset, int size)> HostFileRead;
inline constexpr HostOp<Table::File, Ours(3), void(HostFile)> HostFileRelease;

// A stream whose bytes the plug-in serves. The host calls release once, when the stream is released.
struct KR_FileReadCallbacksRec
{
    int size = sizeof(*this);
    void* clientData{};
    int (*readBlock)(void* clientData, void* buffer, int position, int size){}; // non-zero when the block was read
    int (*getSize)(void* clientData){};
    void (*release)(void* clientData){};
};
static_assert(sizeof(KR_FileReadCallbacksRec) == 20);
static_assert(offsetof(KR_FileReadCallbacksRec, release) == 16);

inline constexpr HostOp<Table::File, Ours(4), HostFile(KR_FileReadCallbacksRec)> HostFileStreamNewReader;

// The top node owns all nodes below it and is the only one to release. The last two arguments are always 0.
inline constexpr HostOp<Table::Xml, Ours(0), XmlNode(const void* text, int size, int, int)> HostXmlParse;
inline constexpr HostOp<Table::Xml, Ours(1), void(XmlNode top)> HostXmlRelease;
inline constexpr HostOp<Table::Xml, Ours(2), XmlNode(XmlNode, const char* space, const char* name)> HostXmlFindChild;
inline constexpr HostOp<Table::Xml, Ours(3), int(XmlNode)> HostXmlGetChildCount;
inline constexpr HostOp<Table::Xml, Ours(4), XmlNode(XmlNode, int index)> HostXmlGetChild;
inline constexpr HostOp<Table::Xml, Ours(5), void(XmlNode, const char* name, WideString*)> HostXmlGetText;
inline constexpr HostOp<Table::Xml, Ours(6), int(XmlNode, const char* name, int* value)> HostXmlGetInt;
