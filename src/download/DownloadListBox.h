// The rows of the "Download List" window: one owner-drawn row per task, with the file's icon, its name, its state or
// progress, and the icons of what can be done with it.
#pragma once

#include "download/DownloadListMgr.h"
#include "win/Handle.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

// Belongs to the list window, on the user-interface thread; it serves the list box of the window's template.
class CDownloadListBox
{
public:
    explicit CDownloadListBox(DownloadTaskList& tasks);
    ~CDownloadListBox();

    CDownloadListBox(const CDownloadListBox&) = delete;
    CDownloadListBox& operator=(const CDownloadListBox&) = delete;

    // Takes over the list box's messages until the window goes.
    bool Attach(HWND listBox);
    HWND Handle() const { return m_hWnd; }

    void MeasureItem(MEASUREITEMSTRUCT& item) const;
    void DrawItem(const DRAWITEMSTRUCT& item);

    // One row per task, in list order; the selection stays on the same row index where it can.
    void RebuildRows();
    // Removes the selected row and its task, stopping it first.
    void RemoveTask(const CDownloadPDF* task);

    // The selected row's places, as it was drawn last: the open icon and its word, the state's icon, the remove icon,
    // and the name.
    RECT OpenArea() const { return m_rcOpen; }
    RECT ActionArea() const { return m_rcAction; }
    RECT RemoveArea() const { return m_rcRemove; }
    RECT NameArea() const { return m_rcName; }
    // The tip over the selected row's name, made when the box first takes the focus.
    HWND ToolTip() const { return m_toolTip.Get(); }
    static constexpr UINT_PTR NameToolId = 1039;

    float m_fScale = 1.0F;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void CreateToolTip();
    void OnGetToolTipText(NMTTDISPINFOW& info);
    void ReportMissingFile(const CDownloadPDF& task);
    CDownloadPDF* SelectedTask() const;
    int RowAt(POINT point) const;
    int Units(double n) const { return static_cast<int>(n * m_fScale); }
    HFONT TextFont(HDC dc);

    DownloadTaskList& m_taskList;
    HWND m_hWnd = nullptr;
    WNDPROC m_baseProc = nullptr;
    bool m_bBusy = false;
    UniqueFont m_fontText;
    RECT m_rcOpen{};
    RECT m_rcAction{};
    RECT m_rcRemove{};
    RECT m_rcName{};
    HCURSOR m_hHandCursor = nullptr;
    UniqueHandle<HWND, DestroyWindow> m_toolTip;
    std::wstring m_strTipText;
};

// What the shell gets to open the folder of a file with the file selected.
std::wstring ShowInFolderParameters(const std::wstring& path);
