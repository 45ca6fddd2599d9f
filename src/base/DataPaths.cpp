#include "base/DataPaths.h"

#include "base/Files.h"
#include "base/HostFacts.h"
#include "base/Text.h"
#include "win/WinHttpUrl.h"

#include <shlobj.h>

#include <algorithm>
#include <array>

namespace
{
constexpr wchar_t MakerFolder[] = L"\\Kelvane Software";

std::wstring ShellFolder(int id)
{
    std::array<wchar_t, MAX_PATH> path{};
    return SHGetSpecialFolderPathW(nullptr, path.data(), id, FALSE) ? path.data() : L"";
}

// The folder that all users of the machine can write to.
std::wstring PublicFolder()
{
    const std::wstring documents = ShellFolder(CSIDL_COMMON_DOCUMENTS);
    return documents.substr(0, documents.rfind(L'\\'));
}

// Whoever opens a file in a folder that could not be made meets the failure then.
std::wstring Created(std::wstring folder)
{
    CreateDirectoryPath(folder);
    return folder;
}

std::wstring ProductFolder(const std::wstring& base)
{
    return base + MakerFolder + L"\\" + std::wstring(IsLumora() ? EditorName : ReaderName);
}

std::wstring DataFolder(const std::wstring& base)
{
    return Created(ProductFolder(base) + L"\\Veltra");
}
} // namespace

std::wstring GetLogFolder()
{
    const wchar_t* const product = IsLumora() ? L"\\Kelvane Lumora\\" : L"\\Kelvane Reader\\";
    return Created(ShellFolder(CSIDL_COMMON_APPDATA) + MakerFolder + product + L"\\KelvaneVeltra\\" + L"\\Log\\");
}

std::wstring GetTimingLogFilePath()
{
    return Created(ProductFolder(ShellFolder(CSIDL_APPDATA)) + L"\\Log") + L"\\VeltraPlugin.Log";
}

std::wstring GetAppIdFilePath()
{
    return DataFolder(ShellFolder(CSIDL_APPDATA)) + L"\\cAppID.host";
}

std::wstring GetDeviceModelFilePath()
{
    return DataFolder(PublicFolder()) + L"\\DeviceModel.host";
}

std::wstring GetDocIdFilePath()
{
    return DataFolder(ShellFolder(CSIDL_APPDATA)) + L"\\cDocID.host";
}

std::wstring GetDownloadHistoryFilePath()
{
    const std::wstring appName = Utf8ToWideString(GetAppName(DefaultAppName));
    return Created(ShellFolder(CSIDL_APPDATA) + MakerFolder + L"\\" + appName + L"\\cacheData") + L"\\download.Tmp";
}

std::wstring GetCollectStrategyFilePath(const std::wstring& serverAddress)
{
    const std::wstring folder = DataFolder(PublicFolder());
    if (serverAddress.empty())
        return folder + L"\\CollectStrategy.host";

    // The address can come from a document, and must not lead out of the folder.
    std::wstring host = WinHttpUrl(serverAddress).GetHostName();
    std::ranges::replace_if(
        host, [](wchar_t c) { return c == L'\\' || c == L'/' || c == L':'; }, L'_');
    return folder + L"\\CollectStrategy_" + host + L".host";
}
