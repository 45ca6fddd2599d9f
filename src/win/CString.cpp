#include "win/CString.h"

#include <windows.h>

#include <new>
#include <utility>

namespace
{
wchar_t* CopyToProcessHeap(std::wstring_view text)
{
    void* const memory = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, (text.size() + 1) * sizeof(wchar_t));
    if (!memory)
        throw std::bad_alloc();
    text.copy(static_cast<wchar_t*>(memory), text.size());
    return static_cast<wchar_t*>(memory);
}
} // namespace

CString::CString(std::wstring_view text) : m_text(CopyToProcessHeap(text)) {}

CString::CString(const CString& other) : CString(other.View()) {}

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        *this = other.View();
    return *this;
}

CString& CString::operator=(std::wstring_view text)
{
    HeapFree(GetProcessHeap(), 0, std::exchange(m_text, CopyToProcessHeap(text)));
    return *this;
}

CString::~CString()
{
    HeapFree(GetProcessHeap(), 0, m_text);
}
