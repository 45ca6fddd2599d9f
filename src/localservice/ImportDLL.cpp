#include "localservice/ImportDLL.h"

#include "base/Files.h"

ImportDLL::ImportDLL(const wchar_t* fileName)
{
    const std::wstring path = GetExecutableFolder() + L"\\" + fileName;
    if (PathExists(path))
        m_module.Reset(LoadLibraryW(path.c_str()));
}
