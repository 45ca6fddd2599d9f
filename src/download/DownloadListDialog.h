// The "Download List" window: the plug-in's one modeless window for downloads. It shows the manager's tasks, takes
// the transfers' progress, opens finished files, restarts tasks, and starts new downloads from links.
#pragma once

#include "download/DownloadListBox.h"
#include "download/DownloadListMgr.h"
#include "win/Dialog.h"

class CDownloadListDlg : public Dialog
{
public:
    CDownloadListDlg(CDownloadPDFManage& manager, DownloadTaskList& tasks, HWND parent);
    // Stops and deletes every task.
    ~CDownloadListDlg() override;

    // True when no task is downloading or the user chooses to go on.
    bool ConfirmStopRunning();
    // Stops and deletes every task, and empties the list.
    bool StopAllTasks();

    // A task that the Download File dialog accepted gets its row.
    void AddRow();

    CDownloadListBox& ListBox() { return m_listBox; }

protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG& message) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnHide();
    void OnClearAll();
    void OnPaint();
    void OnOpenFile(std::uint32_t taskId) const;
    void OnRetryTask(std::uint32_t taskId);
    void OnNewDownload(std::wstring link);
    CDownloadPDF* FindTask(std::uint32_t taskId) const;

    CDownloadPDFManage& m_manager;
    DownloadTaskList& m_taskList;
    CDownloadListBox m_listBox;
    UniqueIcon m_hIcon;
};
