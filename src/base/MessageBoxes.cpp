#include "base/MessageBoxes.h"

#include "base/HostFacts.h"
#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "sdk/HostApp.h"
#include "win/ModalWindows.h"

int HostMessageBoxById(int id, UINT type, HWND parent, KR_CheckBoxRec* checkBox)
{
    return HostMessageBoxWithTitle(LoadHostCString(id), type, parent, checkBox);
}

int HostMessageBoxWithTitle(const std::wstring& text, UINT type, HWND parent, KR_CheckBoxRec* checkBox)
{
    return text.empty() ? IDCANCEL : HostMessageBox(text, AskText(HostAppGetTitle).c_str(), type, parent, checkBox);
}

int HostMessageBox(const std::wstring& text, const wchar_t* caption, UINT type, HWND parent, KR_CheckBoxRec* checkBox)
{
    if (!g_hLangRes)
        return IDCANCEL;
    const std::wstring shownCaption = caption ? caption : GetAppNameW();
    const ModalWindows::Scope modal(ModalWindows::EndCommandOf(type));
    if (modal.Ended())
        return IDCANCEL;
    const int answer = HostUiMessageBox(text.c_str(), type, shownCaption.c_str(), checkBox, parent);
    return modal.Ended() ? IDCANCEL : answer;
}

HWND GetParentWindow()
{
    const HWND frame = HostAppGetMainFrameWindow();
    return IsWindowEnabled(frame) ? frame : GetActiveWindow();
}
