// The host's language service, which gives a plug-in its own resources in the user's language.
#pragma once

#include "sdk/HostStrings.h"

#include <windows.h>

DECLARE_HOST_HANDLE(LanguageResources);

inline constexpr HostOp<Table::Language, Ours(0), LanguageResources(HINSTANCE plugin)> HostLangLoad;
inline constexpr HostOp<Table::Language, Ours(1), void(LanguageResources)> HostLangRelease;
inline constexpr HostOp<Table::Language, Ours(2), int()> HostLangGetCurrentId;
inline constexpr HostOp<Table::Language, Ours(3), void(LanguageResources, int languageId)> HostLangSwitch;
// Gives the size of the text in bytes, without a terminator; the buffer may be null.
inline constexpr HostOp<Table::Language, Ours(4), int(LanguageResources, int id, wchar_t* buffer, int size)>
    HostLangLoadString;
inline constexpr HostOp<Table::Language, Ours(5), void(WideString*)> HostLangGetUILanguage;
// Puts the texts of the dialog's template in the user's language into the dialog's controls and caption.
inline constexpr HostOp<Table::Language, Ours(6), void(LanguageResources, HWND dialog, int templateId)>
    HostLangLocalizeDialog;
// Fills the description with the host's user-interface font at the screen's scale.
inline constexpr HostOp<Table::Language, Ours(7), void(LOGFONTW*)> HostLangScaleForDpi;
