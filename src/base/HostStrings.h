// Owners of the host's string objects, for the moment in which a text crosses to or from the host.
#pragma once

#include "sdk/HostStrings.h"
#include "win/Handle.h"

#include <string>
#include <string_view>

// The text of a string that somebody else owns; empty for null.
std::string TextOf(ByteString string);
std::wstring TextOf(WideString string);

// Fill the string that a caller of the published table passed for its answer; nothing happens for null.
void Answer(ByteString* out, const std::string& text);
void Answer(ByteString* out, const std::wstring& text);
void Answer(WideString* out, const std::wstring& text);

// A host string holds a pass of the host gate (sdk/HostGate.h) for its whole life, so that an unload never comes
// between its making and its end: none is left behind for the host. Where the gate is closed it is null.
class CHostByteString : private HostGate::Pass, public UniqueHandle<ByteString, HostByteStringDestroy>
{
public:
    CHostByteString();
    explicit CHostByteString(std::string_view bytes);

    // For a host operation that fills the string.
    ByteString* Out() { return &m_handle; }
    std::string Text() const { return TextOf(m_handle); }
};

class CHostWideString : private HostGate::Pass, public UniqueHandle<WideString, HostWideStringDestroy>
{
public:
    CHostWideString();
    explicit CHostWideString(const std::wstring& text);

    // For a host operation that fills the string.
    WideString* Out() { return &m_handle; }
    std::wstring Text() const { return TextOf(m_handle); }
};

using CHostByteStringArray = UniqueHandle<ByteStringArray, HostByteStringArrayDestroy>;
using CHostWideStringArray = UniqueHandle<WideStringArray, HostWideStringArrayDestroy>;

// Calls a host operation whose last argument is a string to fill, and gives the text.
template <typename Operation, typename... Args>
std::string AskBytes(Operation operation, Args... args)
{
    CHostByteString answer;
    operation(args..., answer.Out());
    return answer.Text();
}

template <typename Operation, typename... Args>
std::wstring AskText(Operation operation, Args... args)
{
    CHostWideString answer;
    operation(args..., answer.Out());
    return answer.Text();
}

// Conversions in the encoding of the host's byte strings, which only the host knows.
std::wstring HostBytesToWide(std::string_view bytes);
std::string WideToHostBytes(const std::wstring& text);
