#include "win/SaveDialog.h"

#include "win/Com.h"

#include <shlobj.h>

std::optional<std::wstring> AskSavePath(HWND owner, const SaveDialogRequest& request)
{
    const ComScope com;
    ComPtr<IFileSaveDialog> dialog;
    if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog))))
        return std::nullopt;

    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_OVERWRITEPROMPT | FOS_FORCEFILESYSTEM);
    if (!request.types.empty())
        dialog->SetFileTypes(static_cast<UINT>(request.types.size()), request.types.data());
    if (request.defaultExtension)
        dialog->SetDefaultExtension(request.defaultExtension);
    if (ComPtr<IShellItem> folder;
        !request.folder.empty() &&
        SUCCEEDED(SHCreateItemFromParsingName(request.folder.c_str(), nullptr, IID_PPV_ARGS(&folder))))
        dialog->SetFolder(folder.Get());
    dialog->SetFileName(request.fileName.c_str());

    if (dialog->Show(owner) != S_OK)
        return std::nullopt;
    ComPtr<IShellItem> chosen;
    CoTaskText path;
    if (FAILED(dialog->GetResult(&chosen)) || FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path.text)) ||
        !path.text)
        return std::wstring();
    return std::wstring(path.text);
}
