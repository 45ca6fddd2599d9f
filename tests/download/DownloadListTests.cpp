// The download list's manager, its window and the rows' actions, in the stand-in editor.
#include "base/Files.h"
#include "core/AppEvents.h"
#include "core/GlobalHandler.h"
#include "download/DownloadHistory.h"
#include "download/DownloadListBox.h"
#include "download/DownloadListDialog.h"
#include "download/DownloadListMgr.h"
#include "download/DownloadTask.h"
#include "res/DialogIds.h"
#include "sandbox/web/WebServer.h"
#include "sdk/HostApp.h"
#include "tests/support/PluginTest.h"
#include "win/Module.h"

#include <windowsx.h>

namespace
{
using sandbox::WebResponse;

// Works on the plug-in's one manager and drives its window with the messages that a mouse or
// button would cause. The manager owns the tasks; a row carries its task's index as item data, so
// rows and tasks must stay in step.
class DownloadList : public PluginTest
{
protected:
    void SetUp() override
    {
        Load();
        CreateDirectoryPath(folder);
    }

    CDownloadPDFManage& Manager() { return *GetDownloadListMgr(); }

    // A task as the Download File dialog leaves it, in a state of the test's choice.
    std::unique_ptr<CDownloadPDF> Task(const std::wstring& name, DownloadState state, bool withFile = true) const
    {
        // The recorded size of 10 matches the ten bytes put into the file. Without the file, a
        // finished task points at nothing, as after the user has deleted or moved the download.
        auto task = std::make_unique<CDownloadPDF>(L"http://127.0.0.1/files/" + name, state);
        const std::wstring path = folder + L"\\" + name;
        task->SetFileInfo({task->GetUrl(), name, folder, path, 10, state});
        if (withFile)
            PutFile(path, "0123456789");
        return task;
    }

    // The list shown, with every row drawn.
    CDownloadListBox& ShownRows()
    {
        // The drawing is forced at once because the tests ask for the icons' areas straight
        // afterwards; an ordinary WM_PAINT would wait until messages are pumped.
        Manager().ShowList(HostAppGetMainWindow());
        Manager().Show();
        CDownloadListDlg* const list = Manager().GetListDlg();
        EXPECT_NE(list, nullptr);
        UpdateWindow(list->Handle());
        RedrawWindow(list->ListBox().Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return list->ListBox();
    }

    static void Click(CDownloadListBox& rows, RECT area)
    {
        // Aims at the middle of the area, in the list box's client coordinates. SendMessageW
        // returns after the click has been handled, so its effect can be checked on the next line.
        const int x = (area.left + area.right) / 2;
        const int y = (area.top + area.bottom) / 2;
        SendMessageW(rows.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(rows.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    static bool Empty(RECT area) { return IsRectEmpty(&area) != FALSE; }

    static int Rows(const CDownloadListBox& rows) { return ListBox_GetCount(rows.Handle()); }

    static void Select(CDownloadListBox& rows, int row)
    {
        // Setting the selection by message sends no LBN_SELCHANGE. The redraw that follows lets
        // the icon areas be read for the newly selected row.
        ListBox_SetCurSel(rows.Handle(), row);
        RedrawWindow(rows.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }

    std::pair<int, int> StatusBarSize()
    {
        // Starts from -1 so that a callback which leaves a value unset cannot pass for the 0 by 0
        // of a button that takes no room.
        int width = -1;
        int height = -1;
        CDownloadPDFManage::OnStatusBarSize(&Manager(), &width, &height);
        return {width, height};
    }

    const std::wstring folder = GetExecutableFolder() + L"\\downloads";
};

TEST_F(DownloadList, TheStatusBarButtonTakesRoomOnlyWhileThereIsSomethingToShow)
{
    EXPECT_EQ(StatusBarSize(), std::pair(0, 0));
    Manager().ShowList(HostAppGetMainWindow());
    // Neither showing an empty list nor adding a null task earns the button its room.
    Manager().AddTask(nullptr);
    EXPECT_EQ(StatusBarSize(), std::pair(0, 0));

    Manager().AddTask(Task(L"a.pdf", DownloadState::Finished));
    const auto [width, height] = StatusBarSize();
    EXPECT_GT(width, 16);
    EXPECT_EQ(height, 20);

    // Closed while it still lists a task, the button stays; closed empty, it goes.
    CDownloadListBox& rows = ShownRows();
    // Closing hides the window and must not destroy it: rows refers to the list box inside it and
    // is used again right below.
    SendMessageW(Manager().GetListDlg()->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(StatusBarSize().second, 20);
    Select(rows, 0);
    Click(rows, rows.RemoveArea());
    EXPECT_TRUE(Manager().Tasks().empty());
    SendMessageW(Manager().GetListDlg()->Handle(), WM_COMMAND, MAKEWPARAM(IDC_DOWNLOAD_LIST_OK, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindowVisible(Manager().GetListDlg()->Handle()));
    EXPECT_EQ(StatusBarSize(), std::pair(0, 0));
}

TEST_F(DownloadList, EachFrameHasAButtonOfItsOwnAndAFrameThatClosesTakesOnlyItsOwn)
{
    editor.OpenFrame();
    editor.OpenFrame();
    // Collected afresh at each call, since closing a frame changes the set. On the way it checks
    // that a frame's status bar holds exactly one item and that the item is a child of that very
    // bar.
    const auto buttons = [&] {
        std::vector<HWND> windows;
        for (const Frame frame : editor.frames)
        {
            const std::vector<HWND> items = editor.StatusOf(frame).ItemWindows();
            EXPECT_EQ(items.size(), 1u);
            for (const HWND item : items)
            {
                EXPECT_EQ(GetParent(item), editor.StatusOf(frame).Handle());
                EXPECT_EQ(GetDlgCtrlID(item), 55005);
                windows.push_back(item);
            }
        }
        return windows;
    };
    // Two frames opened here and the one that was there before make three.
    ASSERT_EQ(buttons().size(), 3u);
    // The main frame itself stays hidden here.
    const auto shown = [](HWND button) { return (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) != 0; };

    Manager().ShowList(HostAppGetMainWindow());
    Manager().AddTask(Task(L"a.pdf", DownloadState::Finished));
    for (const HWND button : buttons())
        EXPECT_TRUE(shown(button));

    editor.CloseFrame();
    const std::vector<HWND> left = buttons();
    ASSERT_EQ(left.size(), 2u);
    // Adding a task and refreshing makes the manager go through its buttons again, now that one
    // frame has gone. The handles in left were taken before that, so the same windows must still
    // be there and shown.
    Manager().AddTask(Task(L"b.pdf", DownloadState::Finished));
    HostStatusBarRefresh();
    for (const HWND button : left)
        EXPECT_TRUE(shown(button)) << "the other frames keep theirs";
    editor.CloseFrame();
    EXPECT_TRUE(shown(buttons().front()));
}

TEST_F(DownloadList, RowsFollowTheListAndTheirIconsActOnTheSelectedRowsTask)
{
    Manager().ShowList(HostAppGetMainWindow());
    Manager().AddTask(Task(L"gone.pdf", DownloadState::Finished, false));
    Manager().AddTask(Task(L"waiting.pdf", DownloadState::NotStarted));
    Manager().AddTask(Task(L"kept.pdf", DownloadState::Finished));
    CDownloadListBox& rows = ShownRows();
    ASSERT_EQ(Rows(rows), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(ListBox_GetItemData(rows.Handle(), row), row);
    EXPECT_EQ(ListBox_GetCurSel(rows.Handle()), 2); // the newest

    // A finished row offers to open its file; a row that is not started offers no such thing.
    EXPECT_FALSE(Empty(rows.OpenArea()));
    Select(rows, 1);
    EXPECT_TRUE(Empty(rows.OpenArea()));
    EXPECT_FALSE(Empty(rows.ActionArea()));

    // A file that is gone is named and its row goes; the other rows keep their order.
    Select(rows, 0);
    Click(rows, rows.OpenArea());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text, StartsWith(L"File not found."));
    ASSERT_EQ(Rows(rows), 2);
    EXPECT_EQ(Manager().Tasks()[0]->GetFileInfo().FileName, L"waiting.pdf");
    // The row of kept.pdf had index 2 and must now have 1. A stale index would point past the end
    // of the two remaining tasks.
    EXPECT_EQ(ListBox_GetItemData(rows.Handle(), 1), 1);

    // Remove takes the selected row's task, and only that one; the file stays on the disk.
    Select(rows, 1);
    Click(rows, rows.RemoveArea());
    ASSERT_EQ(Manager().Tasks().size(), 1u);
    EXPECT_EQ(Manager().Tasks()[0]->GetFileInfo().FileName, L"waiting.pdf");
    EXPECT_TRUE(PathExists(folder + L"\\kept.pdf"));
    // Still the one message about the missing file: removing a finished task asks nothing.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(DownloadList, ALongNameStopsShortOfTheIconsAndItsTipShowsItWhole)
{
    const std::wstring name = L"quarterly-report-of-the-sales-and-marketing-department-of-the-northern-region-2026.pdf";
    Manager().AddTask(Task(name, DownloadState::Finished));
    CDownloadListBox& rows = ShownRows();
    Select(rows, 0);
    SetFocus(rows.Handle());
    ASSERT_NE(rows.ToolTip(), nullptr);
    const RECT nameArea = rows.NameArea();
    ASSERT_FALSE(Empty(nameArea));
    EXPECT_LT(nameArea.right, rows.OpenArea().left);

    // A TTN_GETDISPINFOW notification carries no position, so the list has to look at the cursor;
    // hence the real cursor is moved, in screen coordinates. The text is copied before returning
    // because lpszText may point into info itself, which ends with the call.
    auto tipAt = [&](RECT area) {
        POINT point{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
        ClientToScreen(rows.Handle(), &point);
        SetCursorPos(point.x, point.y);
        NMTTDISPINFOW info{};
        info.hdr = {rows.ToolTip(), 0, TTN_GETDISPINFOW};
        SendMessageW(rows.Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return std::wstring(info.lpszText ? info.lpszText : L"");
    };
    EXPECT_EQ(tipAt(nameArea), name);
    EXPECT_EQ(tipAt(rows.RemoveArea()), L"");
}

TEST_F(DownloadList, ShowInFolderSelectsTheFileWhateverItsPathHolds)
{
    // Explorer separates its parameters by commas, so a path with a comma must be in quotes to
    // stay one path.
    EXPECT_EQ(ShowInFolderParameters(L"C:\\My Files\\a,b.pdf"), L"/select,\"C:\\My Files\\a,b.pdf\"");
}

TEST_F(DownloadList, ClearAllAndQuitAskOnlyWhileADownloadRuns)
{
    const std::unique_ptr<sandbox::WebServer> server = sandbox::WebServer::Start("127.0.0.1", 0);
    // Announces 1,000,000 bytes, sends 10 and falls silent, so the transfer stays unfinished for
    // as long as the test needs it. Port 0 above lets the system pick a free port, which is why
    // links are built from Address.
    server->Serve("/files/slow", WebResponse{.bytes = "HTTP/1.1 200 OK\r\n" +
                                                      WebResponse::DownloadHeaders("slow.pdf", 1'000'000) + "\r\n",
                                             .fileSize = 10,
                                             .thenStalls = true});
    CGlobalHandler::GetInstance().BuildJsonRequestHeaders();
    Manager().ShowList(HostAppGetMainWindow());
    Manager().AddTask(Task(L"done.pdf", DownloadState::Finished));
    Manager().AddTask(Task(L"later.pdf", DownloadState::NotStarted));
    CDownloadListDlg& list = *Manager().GetListDlg();
    EXPECT_TRUE(list.ConfirmStopRunning());
    EXPECT_TRUE(messages.empty());

    // A restarted task downloads; quitting and clearing ask once, and No keeps everything.
    auto running = std::make_unique<CDownloadPDF>(server->Address() + L"/files/slow", DownloadState::NotStarted);
    running->SetFileInfo(
        {running->GetUrl(), L"slow.pdf", folder, folder + L"\\slow.pdf", 1'000'000, DownloadState::NotStarted});
    ASSERT_TRUE(running->Begin(true));
    ASSERT_TRUE(running->Download(nullptr, nullptr, nullptr));
    // Taken before the move, which hands over ownership but leaves the object where it is. The
    // reference holds until the row is removed further down.
    CDownloadPDF& slow = *running;
    Manager().AddTask(std::move(running));
    ASSERT_TRUE(Eventually([&] { return slow.GetState() == DownloadState::Downloading; }));

    answer = IDNO;
    // Starts at -1, so the 0 checked below must have been written by CanQuit.
    int canQuit = -1;
    CAppEventHandler::CanQuit(nullptr, &canQuit);
    EXPECT_EQ(canQuit, 0);
    SendMessageW(list.Handle(), WM_COMMAND, MAKEWPARAM(IDC_DOWNLOAD_LIST_CLEAR_ALL, BN_CLICKED), 0);
    EXPECT_EQ(Manager().Tasks().size(), 3u);
    // One question from quitting and one from Clear All. The two finished or waiting tasks alone
    // caused none above.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_THAT(messages[1].text, StartsWith(L"You have unfinished downloading task"));

    // Removing the running task stops its transfer.
    CDownloadListBox& rows = ShownRows();
    Select(rows, 2);
    Click(rows, rows.RemoveArea());
    EXPECT_EQ(Manager().Tasks().size(), 2u);
    // The row goes at once, while the connection may take a moment longer to close.
    EXPECT_TRUE(Eventually([&] { return server->OpenConnections() == 0; }));
    EXPECT_FALSE(PathExists(folder + L"\\slow.pdf&tmp"));

    // The answer is still No, so an emptied list proves that no question was asked: nothing runs
    // any more.
    SendMessageW(list.Handle(), WM_COMMAND, MAKEWPARAM(IDC_DOWNLOAD_LIST_CLEAR_ALL, BN_CLICKED), 0);
    EXPECT_TRUE(Manager().Tasks().empty());
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_TRUE(PathExists(folder + L"\\done.pdf"));
}

TEST_F(DownloadList, TheListComesBackInTheNextRunAndTheOneAfter)
{
    Manager().ShowList(HostAppGetMainWindow());
    Manager().AddTask(Task(L"first.pdf", DownloadState::Finished));
    Manager().AddTask(Task(L"second.pdf", DownloadState::NotStarted));
    // Ends the first run, after which the list is in the file for the managers below to find.
    Manager().Teardown();
    // The second turn shows that a run which has read the list leaves it in a state that can be
    // read again.
    for (int run = 1; run <= 2; ++run)
    {
        SCOPED_TRACE(run);
        CDownloadPDFManage next;
        EXPECT_TRUE(next.HasHistory());
        EXPECT_TRUE(next.Tasks().empty()); // until the list is first shown
        next.ShowList(HostAppGetMainWindow());
        ASSERT_EQ(next.Tasks().size(), 2u);
        EXPECT_EQ(next.Tasks()[0]->GetFileInfo().FileName, L"first.pdf");
        EXPECT_EQ(next.Tasks()[0]->GetState(), DownloadState::Finished);
        EXPECT_EQ(next.Tasks()[1]->GetState(), DownloadState::NotStarted);
        // Names are compared with regard to letter case, so "Second.pdf" counts as free beside
        // "second.pdf".
        EXPECT_FALSE(next.IsNameFree(L"second.pdf"));
        EXPECT_TRUE(next.IsNameFree(L"Second.pdf"));
    }
}
} // namespace
