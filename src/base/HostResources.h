// The plug-in's texts and pictures, as the host gives them in the user's language.
#pragma once

#include "sdk/HostLanguage.h"
#include "sdk/HostUi.h"
#include "win/Handle.h"

#include <atomic>
#include <string>

// Set between the two calls below. Without it there are no texts, and no message box is shown.
inline std::atomic<LanguageResources> g_hLangRes = nullptr;

void LoadLanguageResources();
void ReleaseLanguageResources();

// Puts a text of the string table into a host string. False, with the string untouched, when there is no such text.
bool LoadHostString(int id, WideString out);

// The text, or an empty one.
std::wstring LoadHostCString(int id);

using UniqueHostBitmap = UniqueHandle<HostBitmap, HostBitmapRelease>;

UniqueHostBitmap LoadHostBitmap(WORD resourceId);
