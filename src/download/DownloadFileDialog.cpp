#include "download/DownloadFileDialog.h"

#include "base/Files.h"
#include "base/HostResources.h"
#include "base/MessageBoxes.h"
#include "download/DownloadListMgr.h"
#include "download/DownloadListWindow.h"
#include "download/DownloadTask.h"
#include "download/ServerReach.h"
#include "res/DialogIds.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostLanguage.h"
#include "win/ModuleState.h"
#include "win/SaveDialog.h"

#include <shlobj.h>

#include <cstdio>

namespace
{
// How long Run waits for the server's answer, and then for the request to take the user's.
constexpr DWORD AnswerWaitMs = 5000;
constexpr int HttpOk = 200;

constexpr wchar_t DefaultExtension[] = L"pdf";
constexpr wchar_t PdfFilterName[] = L"Kelvane Lumora PDF (*.pdf)";
constexpr wchar_t PdfFilterPattern[] = L"*.pdf";

std::wstring DesktopFolder()
{
    wchar_t path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_DESKTOPDIRECTORY, FALSE))
        return {};
    return path;
}

bool IsTaken(const std::wstring& path, const std::wstring& name,
             const std::function<bool(const std::wstring&)>& isNameFree)
{
    return PathExists(path) || PathExists(path + TempFileSuffix) || (isNameFree && !isNameFree(name));
}

bool NameIsFree(const std::wstring& name)
{
    const CDownloadPDFManage* const manager = GetDownloadListMgr();
    return !manager || manager->IsNameFree(name);
}

std::wstring Numbered(const std::wstring& stem, int n, const std::wstring& extension)
{
    wchar_t number[16];
    std::swprintf(number, std::size(number), L"(%d)", n);
    return stem + number + extension;
}
} // namespace

std::optional<UniqueTarget> MakeUniqueName(const std::wstring& folder, const std::wstring& fileName,
                                           const std::function<bool(const std::wstring&)>& isNameFree)
{
    if (folder.empty() || fileName.empty())
        return std::nullopt;
    UniqueTarget candidate{folder + L"\\" + fileName, fileName};
    if (!IsTaken(candidate.fullPath, candidate.fileName, isNameFree))
        return candidate;

    // A name without a full stop has no extension: its number goes at its end.
    const size_t dot = fileName.rfind(L'.');
    const std::wstring stem = dot == std::wstring::npos ? fileName : fileName.substr(0, dot);
    const std::wstring extension = dot == std::wstring::npos ? L"" : fileName.substr(dot);
    for (int n = 2; n < INT_MAX; ++n)
    {
        candidate.fileName = Numbered(stem, n, extension);
        candidate.fullPath = folder + L"\\" + candidate.fileName;
        if (!IsTaken(candidate.fullPath, candidate.fileName, isNameFree))
            return candidate;
    }
    return std::nullopt;
}

std::optional<ChosenTarget> TakeChosenPath(const std::wstring& path)
{
    const size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos || slash + 1 == path.size() || PathExists(path + TempFileSuffix))
        return std::nullopt;
    return ChosenTarget{path.substr(0, slash), path.substr(slash + 1)};
}

CDownloadDeviceDlg::CDownloadDeviceDlg(CDownloadPDF& task, HWND parent)
    : Dialog(IDD_DOWNLOAD_FILE, parent), m_task(task), m_hConfirmedEvent(CreateEventW(nullptr, FALSE, FALSE, nullptr))
{
}

CDownloadDeviceDlg::~CDownloadDeviceDlg()
{
    // Neither callback may reach this object once it is gone.
    if (CDownloadPDFRequest* const request = m_task.GetRequest())
        request->ReleaseCallbacks();
}

bool CDownloadDeviceDlg::Run(DownloadChoice& result)
{
    result = DownloadChoice::None;
    m_nResult = Stage::Waiting;
    if (!CanReachServer(m_task.GetUrl()))
    {
        HostMessageBoxById(IDS_CANNOT_DOWNLOAD, MB_ICONINFORMATION, HostAppGetMainFrameWindow());
        return false;
    }

    m_task.Begin(false);
    m_task.Download(OnHeadersReady, OnConfirm, this);
    CDownloadPDFRequest* const request = m_task.GetRequest();
    if (request)
        WaitForSingleObject(request->GetHeadersReadyEvent(), AnswerWaitMs);

    // The first callback may be taking the response just now: one of the two claims it.
    Stage waiting = Stage::Waiting;
    const bool gaveUp = m_nResult.compare_exchange_strong(waiting, Stage::Cancelled);
    if (gaveUp || !m_bTargetProposed || !request || request->GetStatusCode() != HttpOk)
    {
        m_nResult = Stage::Cancelled;
        m_task.StopRequest();
        HostMessageBoxById(IDS_SERVER_DID_NOT_RESPOND, MB_ICONINFORMATION, HostAppGetMainFrameWindow());
        return false;
    }

    if (DoModal() != IDOK)
    {
        m_nResult = Stage::Cancelled;
        m_task.SetState(DownloadState::Cancelled);
    }
    SetEvent(request->GetGoAheadEvent());
    if (const Stage chosen = m_nResult; chosen == Stage::Open || chosen == Stage::Save)
        result = static_cast<DownloadChoice>(chosen);

    // The request copies the target before the dialog goes.
    WaitForSingleObject(m_hConfirmedEvent.Get(), AnswerWaitMs);
    request->ReleaseCallbacks();
    return true;
}

int CDownloadDeviceDlg::OnHeadersReady(DownloadTargetInfo& target, void* context)
{
    auto* const self = static_cast<CDownloadDeviceDlg*>(context);
    if (target.strFileName.empty())
        return 0;
    Stage waiting = Stage::Waiting;
    if (!self->m_nResult.compare_exchange_strong(waiting, Stage::Idle))
        return 0;

    const std::optional<UniqueTarget> unique = MakeUniqueName(DesktopFolder(), target.strFileName, NameIsFree);
    self->m_strFolder = DesktopFolder();
    self->m_strFileName = target.strFileName;
    target.strFileName.clear();
    if (!unique)
        return 0;
    self->m_strFullPath = unique->fullPath;
    self->m_strFileName = unique->fileName;
    self->m_bTargetProposed = true;
    return 1;
}

int CDownloadDeviceDlg::OnConfirm(DownloadTargetInfo& target, void* context)
{
    auto* const self = static_cast<CDownloadDeviceDlg*>(context);
    const Stage stage = self->m_nResult;
    if (stage == Stage::Open || stage == Stage::Save)
    {
        target.strFolder = self->m_strFolder;
        target.strFileName = self->m_strFileName;
        target.strFullPath = self->m_strFullPath;
        target.strTempPath = self->m_strFullPath + TempFileSuffix;
        target.replace = self->m_replace;
    }
    const bool confirmed =
        (stage == Stage::Open || stage == Stage::Save) && !target.strFileName.empty() && !target.strFullPath.empty();
    SetEvent(self->m_hConfirmedEvent.Get());
    return confirmed ? 1 : 0;
}

bool CDownloadDeviceDlg::OnInitDialog()
{
    SetWindowTextW(Handle(), LoadHostCString(IDS_DOWNLOAD_FILE).c_str());
    SetDlgItemTextW(Handle(), IDC_DOWNLOAD_NAME_LABEL, LoadHostCString(IDS_FILE_NAME_LABEL).c_str());
    SetDlgItemTextW(Handle(), IDC_DOWNLOAD_FOLDER_LABEL, LoadHostCString(IDS_FOLDER_LABEL).c_str());
    SetDlgItemTextW(Handle(), IDC_DOWNLOAD_OPEN, LoadHostCString(IDS_OPEN).c_str());
    SetDlgItemTextW(Handle(), IDC_DOWNLOAD_SAVE, LoadHostCString(IDS_SAVE).c_str());
    SetDlgItemTextW(Handle(), IDC_DOWNLOAD_BROWSE, LoadHostCString(IDS_BROWSE).c_str());
    SetDlgItemTextW(Handle(), IDCANCEL, LoadHostCString(IDS_CANCEL).c_str());
    ShowFields();
    HostLangLocalizeDialog(g_hLangRes.load(), Handle(), TemplateId());
    HostUiThemeDialog(Handle());
    return true;
}

bool CDownloadDeviceDlg::PreTranslateMessage(MSG& message)
{
    // The dialog ends only through its buttons and its close box.
    return message.message == WM_KEYDOWN && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE);
}

LRESULT CDownloadDeviceDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case IDC_DOWNLOAD_OPEN:
            OnOpenOrSave(Stage::Open);
            return 0;
        case IDC_DOWNLOAD_SAVE:
            OnOpenOrSave(Stage::Save);
            return 0;
        case IDC_DOWNLOAD_BROWSE:
            OnBrowse();
            return 0;
        default:
            break;
        }
    }
    return Dialog::OnMessage(message, wParam, lParam);
}

void CDownloadDeviceDlg::OnOpenOrSave(Stage choice)
{
    if (!CanReachServer(m_task.GetUrl()))
    {
        HostMessageBoxById(IDS_CANNOT_DOWNLOAD, MB_ICONINFORMATION, HostAppGetMainFrameWindow());
        return;
    }
    const std::optional<TargetReplace> replace = ConfirmDownloadTarget(m_strFullPath, Handle());
    if (!replace)
        return;
    if (!NameIsFree(m_strFileName))
    {
        HostMessageBoxById(IDS_NAME_IN_DOWNLOAD_LIST, MB_ICONINFORMATION, Handle());
        return;
    }
    m_replace = *replace;
    m_nResult = choice;
    m_task.m_bOpenWhenFinished = choice == Stage::Open;
    if (const HWND list = GetDownloadListWindow())
        SetForegroundWindow(list);
    EndDialog(IDOK);
}

void CDownloadDeviceDlg::OnBrowse()
{
    for (;;)
    {
        std::optional<std::wstring> chosen;
        {
            const ModuleState moduleState;
            SaveDialogRequest request;
            request.types = {{PdfFilterName, PdfFilterPattern}};
            request.defaultExtension = DefaultExtension;
            request.fileName = m_strFileName;
            chosen = AskSavePath(Handle(), request);
        }
        if (!chosen)
            return;
        const std::optional<ChosenTarget> target = TakeChosenPath(*chosen);
        if (!target)
        {
            HostMessageBoxById(IDS_CANNOT_SAVE_IN_FOLDER, MB_ICONINFORMATION, Handle());
            continue;
        }
        m_strFullPath = *chosen;
        m_strFileName = target->fileName;
        m_strFolder = target->folder;
        ShowFields();
        return;
    }
}

void CDownloadDeviceDlg::ShowFields()
{
    SetDlgItemTextW(Handle(), IDC_DOWNLOAD_NAME, m_strFileName.c_str());
    SetDlgItemTextW(Handle(), IDC_DOWNLOAD_FOLDER, m_strFolder.c_str());
}
