#include "download/DownloadListBox.h"

#include "base/Files.h"
#include "base/HostFacts.h"
#include "base/HostResources.h"
#include "base/MessageBoxes.h"
#include "download/DownloadListWindow.h"
#include "download/DownloadTask.h"
#include "res/PictureIds.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostLanguage.h"
#include "ui/PNGStatic.h"
#include "win/Guard.h"
#include "win/ModuleState.h"
#include "win/ScopeGuard.h"

#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>

namespace
{
// Sizes in units of the screen, which the box multiplies by its scale.
constexpr double RowHeight = 60;
constexpr double IconSize = 16;
constexpr double IconGap = 10;
constexpr double FileIconSize = 32;
constexpr double TextLeft = 55;
constexpr double NameRight = 250;
constexpr double TrackTop = 25;
constexpr double TrackWidth = 250;
constexpr double TrackHeight = 5;

// Sizes in pixels.
constexpr int NameTop = 10;
constexpr int StatusTop = 30;
constexpr int OpenWordTop = 20;

constexpr COLORREF SelectedBackground = RGB(210, 255, 255);
constexpr COLORREF TrackColour = RGB(230, 230, 230);
constexpr COLORREF BarColour = RGB(139, 210, 6);
constexpr COLORREF NameColour = RGB(50, 50, 50);
constexpr COLORREF GreyText = RGB(150, 150, 150);

constexpr COLORREF TipTextColour = RGB(0, 0, 255);
constexpr int TipShownMs = 5000;

constexpr wchar_t Ellipsis[] = L"...";

void FillSolid(HDC dc, const RECT& area, COLORREF colour)
{
    const UniqueHandle<HBRUSH, DeleteObject> brush(CreateSolidBrush(colour));
    FillRect(dc, &area, brush.Get());
}

SIZE Measure(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

void Write(HDC dc, const std::wstring& text, RECT area, UINT format = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX)
{
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

// The tip's one tool: an area of the box.
TTTOOLINFOW NameTool(HWND box, RECT area)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = box;
    tool.uId = CDownloadListBox::NameToolId;
    tool.rect = area;
    return tool;
}

// The longest end of the text that is at most that wide, in whole characters.
std::wstring FittingEnd(HDC dc, const std::wstring& text, int width)
{
    size_t shortest = 0;          // characters that are known to fit
    size_t longest = text.size(); // the most that may fit
    while (shortest < longest)
    {
        const size_t count = (shortest + longest + 1) / 2;
        if (Measure(dc, text.substr(text.size() - count)).cx <= width)
            shortest = count;
        else
            longest = count - 1;
    }
    return text.substr(text.size() - shortest);
}

void DrawIcon(HDC dc, WORD picture, int x, int y)
{
    const ModuleState moduleState;
    // A picture that cannot be read is left out; the rest of the row is drawn.
    DrawBlendedPicture(dc, picture, x, y);
}
} // namespace

std::wstring ShowInFolderParameters(const std::wstring& path)
{
    // Quoted, so that a path with a comma or spaces is one argument.
    return L"/select,\"" + path + L"\"";
}

CDownloadListBox::CDownloadListBox(DownloadTaskList& tasks) : m_taskList(tasks) {}

CDownloadListBox::~CDownloadListBox()
{
    if (m_hWnd && m_baseProc && IsWindow(m_hWnd))
    {
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_baseProc));
        RemovePropW(m_hWnd, L"Veltra.DownloadListBox");
    }
}

bool CDownloadListBox::Attach(HWND listBox)
{
    if (!listBox || m_hWnd || !SetPropW(listBox, L"Veltra.DownloadListBox", this))
        return false;
    m_hWnd = listBox;
    m_baseProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(listBox, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
    return m_baseProc != nullptr;
}

LRESULT CALLBACK CDownloadListBox::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Guard("download list box", [&]() -> LRESULT {
        auto* const self = static_cast<CDownloadListBox*>(GetPropW(window, L"Veltra.DownloadListBox"));
        if (!self)
            return DefWindowProcW(window, message, wParam, lParam);
        if (message == WM_NCDESTROY)
        {
            const WNDPROC base = std::exchange(self->m_baseProc, nullptr);
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
            RemovePropW(window, L"Veltra.DownloadListBox");
            self->m_hWnd = nullptr;
            return CallWindowProcW(base, window, message, wParam, lParam);
        }
        return self->OnMessage(message, wParam, lParam);
    });
}

LRESULT CDownloadListBox::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_toolTip && message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
    {
        MSG relayed{m_hWnd, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
        GetCursorPos(&relayed.pt);
        SendMessageW(m_toolTip.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    switch (message)
    {
    case WM_SETFOCUS:
        if (!m_toolTip)
            CreateToolTip();
        break;
    case WM_NOTIFY:
        if (auto* const info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            info && info->hdr.hwndFrom == m_toolTip.Get() && info->hdr.code == TTN_GETDISPINFOW)
        {
            OnGetToolTipText(*info);
            return 0;
        }
        break;
    case WM_DESTROY:
        m_toolTip.Reset();
        break;
    case WM_LBUTTONDOWN: {
        const LRESULT result = CallWindowProcW(m_baseProc, m_hWnd, message, wParam, lParam);
        OnLButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return result;
    }
    case WM_MOUSEMOVE:
        OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_SETCURSOR: {
        POINT point{};
        GetCursorPos(&point);
        ScreenToClient(m_hWnd, &point);
        if (RowAt(point) == ListBox_GetCurSel(m_hWnd) &&
            (PtInRect(&m_rcOpen, point) || PtInRect(&m_rcAction, point) || PtInRect(&m_rcRemove, point)))
        {
            OnMouseMove(point);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return CallWindowProcW(m_baseProc, m_hWnd, message, wParam, lParam);
}

void CDownloadListBox::CreateToolTip()
{
    static const bool classReady = [] {
        const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    if (!classReady)
        return;
    m_toolTip.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                                    GetWindowInstance(m_hWnd), nullptr));
    if (!m_toolTip)
        return;
    // The drawing of the selected row gives the tool its place.
    TTTOOLINFOW tool = NameTool(m_hWnd, m_rcName);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    SendMessageW(m_toolTip.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(m_toolTip.Get(), TTM_SETTIPTEXTCOLOR, TipTextColour, 0);
    SendMessageW(m_toolTip.Get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(TipShownMs, 0));
}

// The whole name of the selected row's file, while the cursor is over its name.
void CDownloadListBox::OnGetToolTipText(NMTTDISPINFOW& info)
{
    m_strTipText.clear();
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(m_hWnd, &point);
    if (const CDownloadPDF* const task = SelectedTask();
        task && RowAt(point) == ListBox_GetCurSel(m_hWnd) && PtInRect(&m_rcName, point))
        m_strTipText = task->GetFileInfo().FileName;
    info.lpszText = m_strTipText.data();
    info.szText[0] = L'\0';
    info.hinst = nullptr;
}

void CDownloadListBox::MeasureItem(MEASUREITEMSTRUCT& item) const
{
    item.itemHeight = static_cast<UINT>(Units(RowHeight));
}

HFONT CDownloadListBox::TextFont(HDC dc)
{
    if (!m_fontText)
    {
        LOGFONTW font{};
        HostLangScaleForDpi(&font);
        if (font.lfHeight != 0)
            m_fontText.Reset(CreateFontIndirectW(&font));
    }
    return m_fontText ? m_fontText.Get() : static_cast<HFONT>(GetCurrentObject(dc, OBJ_FONT));
}

void CDownloadListBox::DrawItem(const DRAWITEMSTRUCT& item)
{
    if (m_bBusy || m_taskList.empty() || item.itemID == static_cast<UINT>(-1) || item.itemData >= m_taskList.size())
        return;
    const CDownloadPDF& task = *m_taskList[item.itemData];
    const bool selected = (item.itemState & ODS_SELECTED) != 0;

    RECT client{};
    GetClientRect(m_hWnd, &client);
    const RECT& row = item.rcItem;
    const int rowHeight = row.bottom - row.top;
    const UniqueHandle<HDC, DeleteDC> memory(CreateCompatibleDC(item.hDC));
    const UniqueBitmap canvas(CreateCompatibleBitmap(item.hDC, client.right, std::max<int>(client.bottom, row.bottom)));
    const HGDIOBJ oldBitmap = SelectObject(memory.Get(), canvas.Get());
    const ScopeGuard restoreBitmap([&] { SelectObject(memory.Get(), oldBitmap); });
    const HDC dc = memory.Get();
    SetBkMode(dc, TRANSPARENT);
    FillSolid(dc, row, selected ? SelectedBackground : GetSysColor(COLOR_WINDOW));

    const int left = row.left;
    const int top = row.top;
    DrawIcon(dc, IsLumora() ? IDB_DOWNLOAD_FILE_FULL : IDB_DOWNLOAD_FILE, left + Units(IconGap), top + Units(IconGap));

    const DownloadState state = task.GetState();
    if (state == DownloadState::Downloading)
    {
        const int trackLeft = left + Units(TextLeft);
        const int trackTop = top + Units(TrackTop);
        FillSolid(dc, {trackLeft, trackTop, trackLeft + Units(TrackWidth), trackTop + Units(TrackHeight)}, TrackColour);
        if (const CDownloadPDFRequest* const request = task.GetRequest(); request && request->GetContentLength())
        {
            const double done = static_cast<double>(request->GetTotalSize()) / request->GetContentLength();
            const int barRight = trackLeft + static_cast<int>(std::min(done, 1.0) * Units(TrackWidth));
            FillSolid(dc, {trackLeft, trackTop, barRight, trackTop + Units(TrackHeight)}, BarColour);
        }
    }

    const HGDIOBJ oldFont = SelectObject(dc, TextFont(item.hDC));
    const ScopeGuard restoreFont([&] { SelectObject(dc, oldFont); });

    // A name too wide for its place keeps its end, which tells the files apart, in whole characters: it never runs
    // into the icons.
    const std::wstring name = task.GetFileInfo().FileName;
    const RECT nameArea{left + Units(TextLeft), top + NameTop, left + Units(NameRight),
                        top + NameTop + Measure(dc, L"Ag").cy};
    SetTextColor(dc, NameColour);
    if (Measure(dc, name).cx <= nameArea.right - nameArea.left)
    {
        Write(dc, name, nameArea);
    }
    else
    {
        const int ellipsis = Measure(dc, Ellipsis).cx;
        Write(dc, Ellipsis, nameArea);
        Write(dc, FittingEnd(dc, name, nameArea.right - nameArea.left - ellipsis),
              {nameArea.left + ellipsis, nameArea.top, nameArea.right, nameArea.bottom},
              DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }

    SetTextColor(dc, GreyText);
    const std::wstring status = task.GetStatusText();
    const SIZE statusSize = Measure(dc, status);
    Write(dc, status,
          {left + Units(TextLeft), top + StatusTop, left + Units(TextLeft) + statusSize.cx,
           top + StatusTop + statusSize.cy});

    const int right = row.right;
    const int iconTop = top + Units(TrackTop) - Units(IconGap / 2) - 2;
    const int iconSide = Units(IconSize);
    const int openLeft = right - 3 * Units(IconSize) - 4 * Units(IconGap) - Units(FileIconSize);
    const int actionLeft = right - 2 * Units(IconSize) - 3 * Units(IconGap);
    const int removeLeft = right - 2 * Units(IconGap) - Units(IconSize);
    RECT open{};

    if (state == DownloadState::Finished)
    {
        const std::wstring word = LoadHostCString(IDS_OPEN_DOWNLOAD);
        const SIZE wordSize = Measure(dc, word);
        DrawIcon(dc, IDB_DOWNLOAD_OPEN, openLeft, iconTop);
        const int wordLeft = right - 4 * (Units(IconSize) + Units(IconGap));
        Write(dc, word, {wordLeft, top + OpenWordTop, wordLeft + wordSize.cx, top + OpenWordTop + wordSize.cy});
        open = {openLeft, iconTop, wordLeft + wordSize.cx, iconTop + iconSide};
        DrawIcon(dc, IDB_DOWNLOAD_SHOW_IN_FOLDER, actionLeft, iconTop);
    }
    else if (state == DownloadState::NotStarted)
    {
        DrawIcon(dc, IDB_DOWNLOAD_START, actionLeft, iconTop);
    }
    else if (state == DownloadState::Downloading)
    {
        DrawIcon(dc, IDB_DOWNLOAD_STOP, actionLeft, iconTop);
    }
    DrawIcon(dc, IDB_DOWNLOAD_REMOVE, removeLeft, iconTop);
    RECT edge = row;
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_BOTTOM);

    if (selected)
    {
        m_rcOpen = open;
        m_rcAction = {actionLeft, iconTop, actionLeft + iconSide, iconTop + iconSide};
        m_rcRemove = {removeLeft, iconTop, removeLeft + iconSide, iconTop + iconSide};
        m_rcName = nameArea;
        if (m_toolTip)
        {
            TTTOOLINFOW tool = NameTool(m_hWnd, nameArea);
            SendMessageW(m_toolTip.Get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
    BitBlt(item.hDC, row.left, row.top, client.right - row.left, rowHeight, dc, row.left, row.top, SRCCOPY);

    // The file that the user chose to open opens once, when the row first shows it finished.
    if (state == DownloadState::Finished && task.m_bOpenWhenFinished)
    {
        m_taskList[item.itemData]->m_bOpenWhenFinished = false;
        PostToDownloadList(WM_DOWNLOAD_OPEN_FILE, task.GetId());
    }
}

int CDownloadListBox::RowAt(POINT point) const
{
    const int height = Units(RowHeight);
    return height > 0 ? point.y / height + ListBox_GetTopIndex(m_hWnd) : -1;
}

CDownloadPDF* CDownloadListBox::SelectedTask() const
{
    const int row = ListBox_GetCurSel(m_hWnd);
    if (row < 0)
        return nullptr;
    const auto index = static_cast<size_t>(ListBox_GetItemData(m_hWnd, row));
    return index < m_taskList.size() ? m_taskList[index].get() : nullptr;
}

void CDownloadListBox::OnLButtonDown(POINT point)
{
    CDownloadPDF* const task = SelectedTask();
    if (m_bBusy || !task || RowAt(point) != ListBox_GetCurSel(m_hWnd))
        return;
    const DownloadState state = task->GetState();
    const bool onAction = PtInRect(&m_rcAction, point) != FALSE;
    const bool onOpen = PtInRect(&m_rcOpen, point) != FALSE;

    if (state == DownloadState::NotStarted && onAction)
    {
        m_bBusy = true;
        const ScopeGuard idle([this] { m_bBusy = false; });
        if (task->Start())
            task->Download(nullptr, nullptr, nullptr);
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    if (state == DownloadState::Finished && (onOpen || onAction))
    {
        m_bBusy = true;
        const std::wstring path = task->GetFileInfo().FilePath;
        const bool exists = PathExists(path);
        m_bBusy = false;
        if (!exists)
            return ReportMissingFile(*task);
        if (onOpen)
            PostToDownloadList(WM_DOWNLOAD_OPEN_FILE, task->GetId());
        else
            ShellExecuteW(nullptr, L"open", L"explorer.exe", ShowInFolderParameters(path).c_str(), nullptr,
                          SW_SHOWNORMAL);
        return;
    }
    if (state == DownloadState::Downloading && onAction)
    {
        task->StopRequest();
        InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    if (PtInRect(&m_rcRemove, point))
        RemoveTask(task);
}

void CDownloadListBox::ReportMissingFile(const CDownloadPDF& task)
{
    HostMessageBoxById(IDS_FILE_NOT_FOUND, MB_ICONINFORMATION, HostAppGetMainFrameWindow());
    RemoveTask(&task);
}

void CDownloadListBox::OnMouseMove(POINT point)
{
    if (RowAt(point) != ListBox_GetCurSel(m_hWnd))
        return;
    if (PtInRect(&m_rcOpen, point) || PtInRect(&m_rcAction, point) || PtInRect(&m_rcRemove, point))
    {
        if (!m_hHandCursor)
            m_hHandCursor = LoadCursorW(nullptr, IDC_HAND);
        SetCursor(m_hHandCursor);
    }
}

void CDownloadListBox::RemoveTask(const CDownloadPDF* task)
{
    const auto found =
        std::find_if(m_taskList.begin(), m_taskList.end(), [&](const auto& listed) { return listed.get() == task; });
    if (found == m_taskList.end())
        return;
    m_bBusy = true;
    const ScopeGuard idle([this] { m_bBusy = false; });
    const int selected = ListBox_GetCurSel(m_hWnd);
    if ((*found)->GetState() == DownloadState::Downloading)
        (*found)->StopRequest();
    m_taskList.erase(found);
    m_rcOpen = m_rcAction = m_rcRemove = m_rcName = RECT{};
    RebuildRows();
    if (m_taskList.empty())
    {
        InvalidateRect(GetParent(m_hWnd), nullptr, TRUE);
        return;
    }
    const int count = static_cast<int>(m_taskList.size());
    ListBox_SetCurSel(m_hWnd, selected >= 0 && selected < count ? selected : 0);
}

void CDownloadListBox::RebuildRows()
{
    if (!m_hWnd)
        return;
    const int selected = ListBox_GetCurSel(m_hWnd);
    SendMessageW(m_hWnd, WM_SETREDRAW, FALSE, 0);
    ListBox_ResetContent(m_hWnd);
    for (size_t index = 0; index < m_taskList.size(); ++index)
    {
        const int row = ListBox_AddString(m_hWnd, L"");
        ListBox_SetItemData(m_hWnd, row, index);
    }
    const int count = static_cast<int>(m_taskList.size());
    if (count > 0)
        ListBox_SetCurSel(m_hWnd, selected >= 0 && selected < count ? selected : count - 1);
    SendMessageW(m_hWnd, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(m_hWnd, nullptr, TRUE);
}
