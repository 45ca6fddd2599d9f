// The one owner of the download tasks and of the windows that show them: the "Download List" window, a "Download
// List" button in the status bar of every host frame, and a "downloading" animation per host window.
#pragma once

#include "sdk/HostCallbacks.h"
#include "sdk/HostUi.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CAnimatedPicture;
class CDownloadHistory;
class CDownloadListBtn;
class CDownloadListDlg;
class CDownloadPDF;

// The tasks in the order in which they were added, history first. The list window and its rows work on this list.
using DownloadTaskList = std::vector<std::unique_ptr<CDownloadPDF>>;

// Belongs to the host's user-interface thread. The transfers reach the list window only by posting to it.
class CDownloadPDFManage
{
public:
    // Reads only whether the history file lists a task; makes no task and no window.
    CDownloadPDFManage();
    explicit CDownloadPDFManage(std::unique_ptr<CDownloadHistory> history);
    ~CDownloadPDFManage();

    CDownloadPDFManage(const CDownloadPDFManage&) = delete;
    CDownloadPDFManage& operator=(const CDownloadPDFManage&) = delete;

    // Makes the list window, hidden, the first time: the download headers are built and the history's tasks loaded
    // first. Later calls do nothing.
    void ShowList(HWND parent);
    // Shows the list window that ShowList made.
    void Show();
    // Starts a download from a link: makes the list window, which runs the Download File dialog for it.
    void DownloadLink(std::wstring link);

    // Runs the Download File dialog for a new task of the link, and takes the task when the user opens or saves it; the
    // list window shows then. Any other task is stopped and dropped.
    void RunDownloadDialog(std::wstring link, HWND parent);

    // Takes a task that the Download File dialog accepted; plays the main frame's animation, and the first task shows
    // the status-bar button. A null task is ignored.
    void AddTask(std::unique_ptr<CDownloadPDF> task);

    // No listed task has exactly this file name.
    bool IsNameFree(const std::wstring& fileName) const;

    // Whether the host may quit: true unless a download runs and the user chooses to stay.
    bool CanQuit();

    // Places the animation of a host window at its bottom right, making it first.
    void OnSize(HWND window);
    CAnimatedPicture& GetAnimation(HWND window);

    // Gives a frame's status bar the "Download List" item, which this manager serves.
    int AddStatusBarItem(Frame frame);
    // A frame that goes loses its button and its animation.
    void OnFrameDestroyed(Frame frame);

    // Saves the history, which stops every transfer, and destroys the windows and with them every task.
    void Teardown();

    // Whether there is something to show: while it is clear the status-bar button takes no room.
    bool HasHistory() const { return m_bHasHistory; }
    void ClearHistoryFlag();

    CDownloadListDlg* GetListDlg() const { return m_pListDlg.get(); }
    const DownloadTaskList& Tasks() const { return m_taskList; }

    static void OnStatusBarTooltip(void* clientData, WideString text);
    static HWND OnStatusBarCreate(void* clientData, StatusBar statusBar);
    static void OnStatusBarSize(void* clientData, int* width, int* height);

private:
    void PlaceAnimation(HWND window, CAnimatedPicture& animation) const;

    bool m_bHasHistory = false;
    bool m_bTornDown = false;
    std::unique_ptr<CDownloadHistory> m_history;
    DownloadTaskList m_taskList;
    std::unique_ptr<CDownloadListDlg> m_pListDlg;
    std::map<HWND, std::unique_ptr<CDownloadListBtn>> m_mapStatusButtons; // keyed by the frame's window
    std::map<HWND, std::unique_ptr<CAnimatedPicture>> m_mapAnimations;
};

// The manager of the program-wide controller; null before its start-up and after its teardown.
CDownloadPDFManage* GetDownloadListMgr();
