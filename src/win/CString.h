#pragma once

#include <string>
#include <string_view>

// The string object in which texts cross to other plug-ins. It is one pointer to a terminated text on the process
// heap, because other modules read, fill and free it. Everywhere else, text is std::wstring.
class CString
{
public:
    explicit CString(std::wstring_view text = {});
    CString(const CString& other);
    CString& operator=(const CString& other);
    CString& operator=(std::wstring_view text);
    ~CString();

    std::wstring Text() const { return std::wstring(View()); }

private:
    std::wstring_view View() const { return m_text ? m_text : L""; }

    wchar_t* m_text;
};
static_assert(sizeof(CString) == sizeof(wchar_t*));
