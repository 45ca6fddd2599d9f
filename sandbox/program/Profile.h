#pragma once

#include "sandbox/editor/Editor.h"

namespace sandbox
{
// The editor's own key below HKEY_CURRENT_USER.
std::wstring UserKey(const EditorFacts& facts);

// The first time in a profile: switches on the editor's data-collection preference and both of the plug-in's logs.
void SetUpNewProfile(const EditorFacts& facts);
} // namespace sandbox
