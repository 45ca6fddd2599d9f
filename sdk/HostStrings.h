// The host's string objects. An operation that fills a string takes the address of a handle that the caller made.
#pragma once

#include "sdk/HostOp.h"

DECLARE_HOST_HANDLE(ByteString);
DECLARE_HOST_HANDLE(WideString);

inline constexpr HostOp<Table::ByteString, Ours(0), ByteString()> HostByteStringNew;
inline constexpr HostOp<Table::ByteString, Ours(1), ByteString(const char*, int length)> HostByteStringNewFromBuffer;
inline constexpr HostOp<Table::ByteString, Ours(2), void(ByteString)> HostByteStringDestroy;
inline constexpr HostOp<Table::ByteString, Ours(3), int(ByteString)> HostByteStringGetLength;
inline constexpr HostOp<Table::ByteString, Ours(4), const char*(ByteString)> HostByteStringCStr;
inline constexpr HostOp<Table::ByteString, Ours(5), void(ByteString, const char*)> HostByteStringSetText;
inline constexpr HostOp<Table::ByteString, Ours(6), void(const wchar_t*, int length, ByteString*)>
    HostByteStringSetFromWideText;
inline constexpr HostOp<Table::ByteString, Ours(7), void(WideString, ByteString*)> HostByteStringFromWideString;

inline constexpr HostOp<Table::WideString, Ours(0), WideString()> HostWideStringNew;
// A length of -1 takes the text up to its terminator.
inline constexpr HostOp<Table::WideString, Ours(1), WideString(const wchar_t*, int length)> HostWideStringNewFromText;
inline constexpr HostOp<Table::WideString, Ours(2), void(WideString)> HostWideStringDestroy;
inline constexpr HostOp<Table::WideString, Ours(3), const wchar_t*(WideString)> HostWideStringCStr;
inline constexpr HostOp<Table::WideString, Ours(4), void(WideString, const wchar_t*)> HostWideStringSetText;
inline constexpr HostOp<Table::WideString, Ours(5), void(ByteString, WideString*)> HostWideStringFromByteString;

// Lists of strings that the host copies out of a record, such as the buttons of a message bar. The caller destroys
// them once the host has taken the record.
DECLARE_HOST_HANDLE(ByteStringArray);
DECLARE_HOST_HANDLE(WideStringArray);

inline constexpr HostOp<Table::ByteString, Ours(8), ByteStringArray()> HostByteStringArrayNew;
inline constexpr HostOp<Table::ByteString, Ours(9), void(ByteStringArray, const char*, int length)>
    HostByteStringArrayAdd;
inline constexpr HostOp<Table::ByteString, Ours(10), void(ByteStringArray)> HostByteStringArrayDestroy;

inline constexpr HostOp<Table::WideString, Ours(6), WideStringArray()> HostWideStringArrayNew;
inline constexpr HostOp<Table::WideString, Ours(7), void(WideStringArray, const wchar_t*, int length)>
    HostWideStringArrayAdd;
inline constexpr HostOp<Table::WideString, Ours(8), void(WideStringArray)> HostWideStringArrayDestroy;
