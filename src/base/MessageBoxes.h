// The host's message boxes. Types and results are those of MessageBox. Without the plug-in's language resources
// nothing is shown and the result is IDCANCEL, so a question counts as refused; so it is for a box that the unload
// ended (win/ModalWindows.h), whatever it gave.
#pragma once

#include "sdk/HostUi.h"

#include <string>

// Both have the host's title as their caption. The first shows a text of the string table; an empty text is not shown.
int HostMessageBoxById(int id, UINT type, HWND parent, KR_CheckBoxRec* checkBox = nullptr);
int HostMessageBoxWithTitle(const std::wstring& text, UINT type, HWND parent, KR_CheckBoxRec* checkBox = nullptr);

// A null caption, unlike an empty one, is replaced by the host's name.
int HostMessageBox(const std::wstring& text, const wchar_t* caption, UINT type, HWND parent,
                   KR_CheckBoxRec* checkBox = nullptr);

// The host's main frame, or while that is disabled, the window that the user is working in.
HWND GetParentWindow();
