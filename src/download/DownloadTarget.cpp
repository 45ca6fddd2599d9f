#include "download/DownloadTarget.h"

#include "base/Files.h"
#include "base/HostResources.h"
#include "base/MessageBoxes.h"
#include "download/DownloadRequest.h"
#include "res/StringIds.h"
#include "win/Handle.h"

std::optional<TargetReplace> ConfirmDownloadTarget(const std::wstring& path, HWND parent)
{
    if (PathExists(path + TempFileSuffix))
    {
        HostMessageBoxById(IDS_COULD_NOT_SAVE, MB_ICONINFORMATION, parent);
        return std::nullopt;
    }
    if (!PathExists(path))
        return TargetReplace::No;

    const std::wstring question = GetFileNameFromPath(path) + LoadHostCString(IDS_ALREADY_EXISTS);
    if (HostMessageBox(question, LoadHostCString(IDS_DOWNLOAD_FILE).c_str(), MB_YESNO | MB_ICONQUESTION, parent) !=
        IDYES)
        return std::nullopt;
    // Opened for writing, and left as it is, to learn now whether the download could replace it.
    const UniqueKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
    {
        HostMessageBoxById(IDS_COULD_NOT_SAVE, MB_ICONINFORMATION, parent);
        return std::nullopt;
    }
    return TargetReplace::Yes;
}
