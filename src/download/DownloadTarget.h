// Whether a download may take its place. Nothing of ours writes over a file that is not ours: the temporary file
// needs a free place, and a file at the target is replaced only when the user has agreed.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

enum class TargetReplace
{
    No,  // nothing is there: the move may not replace what appears there meanwhile
    Yes, // the user agreed to replace the file that is there
};

// Asks the user, with the window as parent, whenever a file is at the path. Nothing when the download may not go
// there: the temporary file's place is taken, the user refused, or the file there cannot be written.
std::optional<TargetReplace> ConfirmDownloadTarget(const std::wstring& path, HWND parent);
