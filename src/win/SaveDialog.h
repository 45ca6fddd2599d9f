// The system's dialog for choosing where a file is saved.
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include <optional>
#include <string>
#include <vector>

struct SaveDialogRequest
{
    std::vector<COMDLG_FILTERSPEC> types; // their texts belong to the caller
    const wchar_t* defaultExtension = nullptr;
    std::wstring folder;   // where the dialog opens; empty for the system's choice
    std::wstring fileName; // proposed
};

// The chosen path; nothing when the user cancels, and an empty text for a choice that has no path in the file system.
// An existing file is replaced only once the user has agreed to it.
std::optional<std::wstring> AskSavePath(HWND owner, const SaveDialogRequest& request);
