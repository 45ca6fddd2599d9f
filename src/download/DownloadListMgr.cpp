#include "download/DownloadListMgr.h"

#include "core/GlobalHandler.h"
#include "download/DownloadFileDialog.h"
#include "download/DownloadHistory.h"
#include "download/DownloadListButton.h"
#include "download/DownloadListDialog.h"
#include "download/DownloadListWindow.h"
#include "download/DownloadTask.h"
#include "res/DialogIds.h"
#include "res/PictureIds.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "win/AnimatedPicture.h"
#include "win/Guard.h"
#include "win/ModuleState.h"

#include <algorithm>

namespace
{
// The animation of a new download plays this long, this far from the window's bottom right corner.
constexpr UINT AnimationMs = 3000;
constexpr int AnimationRight = 30;
constexpr int AnimationBottom = 25;

// The button's text follows its picture, which is this wide.
constexpr int ButtonPictureWidth = 16;
constexpr int ButtonTextOverhang = 2; // so that the last letter's stroke is not cut off
constexpr int ButtonHeight = 20;
constexpr int StatusBarItemPlace = 2;
constexpr RECT ButtonBounds{0, 0, 200, 20};

// What the host shows over the item.
constexpr wchar_t StatusBarTooltip[] = L"KRStatusBarWndExOnGetTooltip...";

CDownloadPDFManage& ManagerOf(void* clientData)
{
    return *static_cast<CDownloadPDFManage*>(clientData);
}
} // namespace

CDownloadPDFManage* GetDownloadListMgr()
{
    return CGlobalHandler::GetInstance().m_pDownloadListMgr.get();
}

CDownloadPDFManage::CDownloadPDFManage() : CDownloadPDFManage(std::make_unique<CDownloadHistory>()) {}

CDownloadPDFManage::CDownloadPDFManage(std::unique_ptr<CDownloadHistory> history)
    : m_bHasHistory(history->HasHistory()), m_history(std::move(history))
{
}

CDownloadPDFManage::~CDownloadPDFManage()
{
    Teardown();
}

void CDownloadPDFManage::ShowList(HWND parent)
{
    if (m_pListDlg)
        return;
    CGlobalHandler::GetInstance().BuildJsonRequestHeaders();
    for (std::unique_ptr<CDownloadPDF>& task : m_history->Load())
        m_taskList.push_back(std::move(task));

    const ModuleState moduleState;
    auto dialog = std::make_unique<CDownloadListDlg>(*this, m_taskList, parent);
    if (dialog->CreateModeless(parent))
        m_pListDlg = std::move(dialog);
}

void CDownloadPDFManage::Show()
{
    const ModuleState moduleState;
    if (m_pListDlg)
        ShowWindow(m_pListDlg->Handle(), SW_SHOW);
}

void CDownloadPDFManage::DownloadLink(std::wstring link)
{
    ShowList(HostAppGetMainWindow());
    const HWND list = GetDownloadListWindow();
    if (!list)
        return;
    // The window takes the link over once it is posted.
    auto posted = std::make_unique<std::wstring>(std::move(link));
    if (PostMessageW(list, WM_DOWNLOAD_NEW_LINK, reinterpret_cast<WPARAM>(posted.get()), 0))
        static_cast<void>(posted.release());
} // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)

void CDownloadPDFManage::RunDownloadDialog(std::wstring link, HWND parent)
{
    auto task = std::make_unique<CDownloadPDF>(std::move(link), DownloadState::NotStarted);
    DownloadChoice choice = DownloadChoice::None;
    {
        const ModuleState moduleState;
        CDownloadDeviceDlg dialog(*task, parent);
        dialog.Run(choice);
    }
    if (choice == DownloadChoice::Open || choice == DownloadChoice::Save)
    {
        Show();
        AddTask(std::move(task));
        return;
    }
    task->StopRequest();
}

void CDownloadPDFManage::AddTask(std::unique_ptr<CDownloadPDF> task)
{
    if (!task)
        return;
    if (const HWND frame = HostAppGetMainFrameWindow())
    {
        CAnimatedPicture& animation = GetAnimation(frame);
        ShowWindow(animation.Handle(), SW_SHOWNORMAL);
        animation.HideAfter(AnimationMs);
    }
    m_taskList.push_back(std::move(task));
    if (m_pListDlg)
        m_pListDlg->AddRow();
    if (m_taskList.size() == 1)
    {
        m_bHasHistory = true;
        if (m_pListDlg)
            InvalidateRect(m_pListDlg->Handle(), nullptr, TRUE);
        HostStatusBarRefresh();
    }
}

bool CDownloadPDFManage::IsNameFree(const std::wstring& fileName) const
{
    return std::none_of(m_taskList.begin(), m_taskList.end(),
                        [&](const auto& task) { return task->GetFileInfo().FileName == fileName; });
}

bool CDownloadPDFManage::CanQuit()
{
    return !m_pListDlg || m_pListDlg->ConfirmStopRunning();
}

void CDownloadPDFManage::ClearHistoryFlag()
{
    m_bHasHistory = false;
    HostStatusBarRefresh();
}

CAnimatedPicture& CDownloadPDFManage::GetAnimation(HWND window)
{
    const ModuleState moduleState;
    std::unique_ptr<CAnimatedPicture>& animation = m_mapAnimations[window];
    if (animation)
        return *animation;
    animation = std::make_unique<CAnimatedPicture>();
    if (animation->Create(window, IDB_DOWNLOADING))
        animation->LoadGifResource(IDB_DOWNLOADING);
    PlaceAnimation(window, *animation);
    ShowWindow(animation->Handle(), SW_HIDE);
    return *animation;
}

void CDownloadPDFManage::OnSize(HWND window)
{
    PlaceAnimation(window, GetAnimation(window));
}

void CDownloadPDFManage::PlaceAnimation(HWND window, CAnimatedPicture& animation) const
{
    RECT client{};
    GetClientRect(window, &client);
    const SIZE size = animation.PictureSize();
    const int x = client.right - size.cx - client.left - AnimationRight;
    const int y = client.bottom - size.cy - AnimationBottom;
    SetWindowPos(animation.Handle(), HWND_TOP, x, y, size.cx, size.cy, SWP_DRAWFRAME);
}

int CDownloadPDFManage::AddStatusBarItem(Frame frame)
{
    // The host copies the record.
    const KR_StatusBarItemCallbacksRec item{
        .clientData = this,
        .getTooltip = Guarded<OnStatusBarTooltip>,
        .create = Guarded<OnStatusBarCreate>,
        .getSize = Guarded<OnStatusBarSize>,
    };
    return HostStatusBarAddItem(frame, &item, StatusBarItemPlace);
}

void CDownloadPDFManage::OnFrameDestroyed(Frame frame)
{
    const HWND window = HostAppGetFrameWindow(frame);
    m_mapStatusButtons.erase(window);
    const ModuleState moduleState;
    m_mapAnimations.erase(window);
}

void CDownloadPDFManage::OnStatusBarTooltip(void*, WideString text)
{
    if (text)
        HostWideStringSetText(text, StatusBarTooltip);
}

HWND CDownloadPDFManage::OnStatusBarCreate(void* clientData, StatusBar statusBar)
{
    CDownloadPDFManage& self = ManagerOf(clientData);
    const HWND bar = HostStatusBarGetWindow(statusBar);
    if (!bar)
        return nullptr;
    const HWND frame = GetParent(bar);
    std::unique_ptr<CDownloadListBtn>& button = self.m_mapStatusButtons[frame];
    if (!button)
        button = std::make_unique<CDownloadListBtn>(self);
    if (!button->Handle())
    {
        const ModuleState moduleState;
        button->Create(bar, ButtonBounds);
    }
    return button->Handle();
}

void CDownloadPDFManage::OnStatusBarSize(void* clientData, int* width, int* height)
{
    if (!width || !height)
        return;
    *width = 0;
    *height = 0;
    if (!ManagerOf(clientData).m_bHasHistory)
        return;
    *width = CDownloadListBtn::TextWidth(HostAppGetMainFrameWindow()) + ButtonPictureWidth + ButtonTextOverhang;
    *height = ButtonHeight;
}

void CDownloadPDFManage::Teardown()
{
    // Once: a second save would find the list empty and remove the history.
    if (std::exchange(m_bTornDown, true))
        return;
    {
        std::vector<CDownloadPDF*> tasks;
        for (const auto& task : m_taskList)
            tasks.push_back(task.get());
        m_history->Save(tasks);
    }
    {
        const ModuleState moduleState;
        m_mapStatusButtons.clear();
        m_mapAnimations.clear();
    }
    m_pListDlg.reset();
    for (const auto& task : m_taskList)
        task->StopRequest();
    m_taskList.clear();
    m_taskList.shrink_to_fit();
}
