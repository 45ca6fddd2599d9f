#include "download/DownloadListDialog.h"

#include "base/Files.h"
#include "base/HostResources.h"
#include "base/MessageBoxes.h"
#include "download/DangerousFileType.h"
#include "download/DownloadFileDialog.h"
#include "download/DownloadListWindow.h"
#include "download/DownloadTask.h"
#include "res/DialogIds.h"
#include "res/PictureIds.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostLanguage.h"
#include "ui/PNGStatic.h"
#include "win/Module.h"
#include "win/ModuleState.h"
#include "win/PaintDC.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

namespace
{
constexpr int ScreenDpi = 96;

// The window's icon, from a PNG resource, as the system reads icons of that format.
UniqueIcon LoadPngIcon(int resourceId)
{
    const std::span<BYTE> png = FindResourceBytes(ThisModule(), resourceId, L"PNG");
    if (png.empty())
        return {};
    constexpr DWORD IconFormat = 0x00030000;
    return UniqueIcon(
        CreateIconFromResourceEx(png.data(), static_cast<DWORD>(png.size()), TRUE, IconFormat, 0, 0, LR_DEFAULTCOLOR));
}

// Without the backslash after it, unless it is the root of a drive.
std::wstring FolderOfFile(const std::wstring& path)
{
    std::wstring folder = path.substr(0, path.size() - GetFileNameFromPath(path).size());
    if (folder.size() > 1 && folder[folder.size() - 2] != L':')
        folder.pop_back();
    return folder;
}
} // namespace

CDownloadListDlg::CDownloadListDlg(CDownloadPDFManage& manager, DownloadTaskList& tasks, HWND parent)
    : Dialog(IDD_DOWNLOAD_LIST, parent), m_manager(manager), m_taskList(tasks), m_listBox(tasks)
{
}

CDownloadListDlg::~CDownloadListDlg()
{
    StopAllTasks();
    if (GetDownloadListWindow() == Handle())
        SetDownloadListWindow(nullptr);
    // Links are posted only on this thread, so none comes after these.
    if (Handle())
        TakeQueued(Handle(), WM_DOWNLOAD_NEW_LINK, [](const MSG& queued) {
            const std::unique_ptr<std::wstring> link(reinterpret_cast<std::wstring*>(queued.wParam));
        });
    Destroy();
}

bool CDownloadListDlg::OnInitDialog()
{
    m_hIcon = LoadPngIcon(IDI_DOWNLOAD_LIST);
    if (m_hIcon)
    {
        SendMessageW(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon.Get()));
        SendMessageW(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon.Get()));
    }
    HostLangLocalizeDialog(g_hLangRes.load(), Handle(), TemplateId());
    HostUiThemeDialog(Handle());
    SetWindowTextW(Handle(), LoadHostCString(IDS_DOWNLOAD_LIST).c_str());
    SetDlgItemTextW(Handle(), IDC_DOWNLOAD_LIST_CLEAR_ALL, LoadHostCString(IDS_CLEAR_ALL).c_str());
    SetDlgItemTextW(Handle(), IDC_DOWNLOAD_LIST_OK, LoadHostCString(IDS_OK).c_str());
    SetDlgItemTextW(Handle(), IDC_DOWNLOAD_LIST_EMPTY, LoadHostCString(IDS_EMPTY_DOWNLOAD_LIST).c_str());

    const HWND rows = GetDlgItem(Handle(), IDC_DOWNLOAD_LIST_ROWS);
    if (const HDC screen = GetDC(nullptr))
    {
        m_listBox.m_fScale = static_cast<float>(GetDeviceCaps(screen, LOGPIXELSX)) / ScreenDpi;
        ReleaseDC(nullptr, screen);
    }
    // The rows are measured when they are added, which needs the scale first.
    if (!m_listBox.Attach(rows))
        return false;
    m_listBox.RebuildRows();
    SetDownloadListWindow(Handle());
    return true;
}

void CDownloadListDlg::AddRow()
{
    m_listBox.RebuildRows();
    ListBox_SetCurSel(m_listBox.Handle(), static_cast<int>(m_taskList.size()) - 1);
}

bool CDownloadListDlg::PreTranslateMessage(MSG& message)
{
    return message.message == WM_KEYDOWN && (message.wParam == VK_RETURN || message.wParam == VK_ESCAPE);
}

LRESULT CDownloadListDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            break;
        switch (LOWORD(wParam))
        {
        case IDC_DOWNLOAD_LIST_OK:
        case IDCANCEL:
            OnHide();
            return 0;
        case IDC_DOWNLOAD_LIST_CLEAR_ALL:
            OnClearAll();
            return 0;
        default:
            break;
        }
        break;
    case WM_CLOSE:
        OnHide();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_MEASUREITEM:
        m_listBox.MeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DRAWITEM:
        m_listBox.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_DOWNLOAD_REFRESH:
        InvalidateRect(m_listBox.Handle(), nullptr, FALSE);
        return 0;
    case WM_DOWNLOAD_OPEN_FILE:
        OnOpenFile(static_cast<std::uint32_t>(wParam));
        return 0;
    case WM_DOWNLOAD_RETRY:
        OnRetryTask(static_cast<std::uint32_t>(wParam));
        return 0;
    case WM_DOWNLOAD_NEW_LINK: {
        const std::unique_ptr<std::wstring> link(reinterpret_cast<std::wstring*>(wParam));
        if (link)
            OnNewDownload(*link);
        return 0;
    }
    default:
        break;
    }
    return Dialog::OnMessage(message, wParam, lParam);
}

void CDownloadListDlg::OnHide()
{
    ShowWindow(Handle(), SW_HIDE);
    if (m_taskList.empty())
        m_manager.ClearHistoryFlag();
}

bool CDownloadListDlg::ConfirmStopRunning()
{
    for (const auto& task : m_taskList)
    {
        if (task->GetState() != DownloadState::Downloading)
            continue;
        SetForegroundWindow(Handle());
        switch (HostMessageBoxById(IDS_UNFINISHED_DOWNLOADS, MB_YESNO | MB_ICONQUESTION, Handle()))
        {
        case IDYES:
            return true;
        case IDNO:
            return false;
        default:
            break;
        }
    }
    return true;
}

bool CDownloadListDlg::StopAllTasks()
{
    for (const auto& task : m_taskList)
        task->StopRequest();
    m_taskList.clear();
    return true;
}

void CDownloadListDlg::OnClearAll()
{
    if (!ConfirmStopRunning())
        return;
    StopAllTasks();
    m_listBox.RebuildRows();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void CDownloadListDlg::OnPaint()
{
    const PaintDC paint(Handle());
    const HDC dc = paint.Get();
    const HWND placeholder = GetDlgItem(Handle(), IDC_DOWNLOAD_LIST_EMPTY);
    if (!m_taskList.empty())
    {
        ShowWindow(placeholder, SW_HIDE);
        ShowWindow(m_listBox.Handle(), SW_SHOW);
        return;
    }
    ShowWindow(m_listBox.Handle(), SW_HIDE);
    RECT client{};
    GetClientRect(Handle(), &client);
    const SIZE picture = [] {
        const ModuleState moduleState;
        return PictureSize(IDB_DOWNLOAD_LIST_EMPTY);
    }();
    const int x = (client.right - picture.cx) / 2;
    const int y = (client.bottom - picture.cy) / 3;
    bool drawn = false;
    if (dc)
    {
        const ModuleState moduleState;
        drawn = DrawBlendedPicture(dc, IDB_DOWNLOAD_LIST_EMPTY, x, y);
    }
    if (drawn)
    {
        const std::wstring text = LoadHostCString(IDS_EMPTY_DOWNLOAD_LIST);
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(placeholder, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        MoveWindow(placeholder, (client.right - size.cx) / 2, y + picture.cy + size.cy, size.cx, size.cy, TRUE);
    }
    ShowWindow(placeholder, SW_SHOWNORMAL);
}

CDownloadPDF* CDownloadListDlg::FindTask(std::uint32_t taskId) const
{
    const auto found =
        std::find_if(m_taskList.begin(), m_taskList.end(), [&](const auto& task) { return task->GetId() == taskId; });
    return found == m_taskList.end() ? nullptr : found->get();
}

void CDownloadListDlg::OnOpenFile(std::uint32_t taskId) const
{
    const CDownloadPDF* const task = FindTask(taskId);
    if (!task)
        return;
    const std::wstring path = task->GetFileInfo().FilePath;
    // A program or a script would run: its folder opens instead, where the user sees it for what it is.
    if (IsDangerousFileType(path))
        ShellExecuteW(nullptr, L"open", FolderOfFile(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    else
        ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

void CDownloadListDlg::OnRetryTask(std::uint32_t taskId)
{
    CDownloadPDF* const task = FindTask(taskId);
    if (!task)
        return;
    task->StopRequest();
    if (task->Start())
        task->Download(nullptr, nullptr, nullptr);
    InvalidateRect(m_listBox.Handle(), nullptr, FALSE);
}

void CDownloadListDlg::OnNewDownload(std::wstring link)
{
    m_manager.RunDownloadDialog(std::move(link), HostAppGetMainFrameWindow());
}
