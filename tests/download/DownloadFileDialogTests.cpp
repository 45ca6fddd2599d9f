// The Download File dialog against the loopback server, with a user who answers through the dialog's buttons.
#include "base/Files.h"
#include "base/Text.h"
#include "core/GlobalHandler.h"
#include "download/DownloadFileDialog.h"
#include "download/DownloadListMgr.h"
#include "download/DownloadTask.h"
#include "res/DialogIds.h"
#include "sandbox/web/WebServer.h"
#include "tests/support/PluginTest.h"
#include "win/Module.h"

#include <shlobj.h>

namespace
{
using sandbox::WebResponse;

std::wstring Desktop()
{
    wchar_t path[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, path, CSIDL_DESKTOPDIRECTORY, TRUE);
    return path;
}

struct NameCase
{
    const char* what;
    std::vector<std::wstring> files;  // already in the folder
    std::vector<std::wstring> listed; // names in the download list
    std::wstring offered;
    std::wstring proposed;
};

TEST(DownloadFileName, IsTheFirstNameThatNoFileTemporaryFileOrListedTaskHas)
{
    const NameCase cases[] = {
        {"free", {}, {}, L"report.pdf", L"report.pdf"},
        {"file taken", {L"report.pdf"}, {}, L"report.pdf", L"report(2).pdf"},
        {"temporary file taken too", {L"report.pdf", L"report(2).pdf&tmp"}, {}, L"report.pdf", L"report(3).pdf"},
        {"listed", {}, {L"report.pdf"}, L"report.pdf", L"report(2).pdf"},
        {"the last full stop counts", {L"v1.2.pdf"}, {}, L"v1.2.pdf", L"v1.2(2).pdf"},
        {"taken without a full stop", {L"report"}, {}, L"report", L"report(2)"},
        {"listed without a full stop", {}, {L"report", L"report(2)"}, L"report", L"report(3)"},
    };
    int folderNumber = 0;
    for (const NameCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        const std::wstring folder = GetExecutableFolder() + L"\\names" + std::to_wstring(++folderNumber) + L"\\";
        for (const std::wstring& file : test.files)
            PutFile(folder + file);
        CreateDirectoryPath(folder);
        const auto isFree = [&](const std::wstring& name) {
            return std::find(test.listed.begin(), test.listed.end(), name) == test.listed.end();
        };
        const std::wstring withoutSlash = folder.substr(0, folder.size() - 1);
        const std::optional<UniqueTarget> target = MakeUniqueName(withoutSlash, test.offered, isFree);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->fileName, test.proposed);
        EXPECT_EQ(target->fullPath, folder + test.proposed);
    }
    EXPECT_FALSE(MakeUniqueName(L"", L"report.pdf", nullptr));
    EXPECT_FALSE(MakeUniqueName(GetExecutableFolder(), L"", nullptr));
}

TEST(DownloadFileName, AChosenPathNeedsAFolderANameAndAFreePlaceForItsTemporaryFile)
{
    const std::wstring folder = GetExecutableFolder() + L"\\chosen";
    PutFile(folder + L"\\taken.pdf&tmp");
    PutFile(folder + L"\\there.pdf"); // the user agrees to replace it in the next step
    for (const wchar_t* name : {L"free.pdf", L"there.pdf", L"taken"})
    {
        const std::optional<ChosenTarget> target = TakeChosenPath(folder + L"\\" + name);
        ASSERT_TRUE(target) << name;
        EXPECT_EQ(target->folder, folder);
        EXPECT_EQ(target->fileName, name);
    }
    for (const std::wstring& unusable : {folder + L"\\taken.pdf", folder + L"\\", L"free.pdf"s, L""s})
        EXPECT_EQ(TakeChosenPath(unusable), std::nullopt) << WideToUtf8String(unusable);
}

// What the user sees in the dialog and which button they press.
struct User
{
    int button = IDCANCEL;
    std::wstring shownName;
    std::wstring shownFolder;
    bool sawDialog = false;
};
User g_user;

std::wstring ItemText(HWND dialog, int id)
{
    wchar_t text[MAX_PATH]{};
    GetDlgItemTextW(dialog, id, text, MAX_PATH);
    return text;
}

void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD)
{
    const HWND dialog = FindWindowW(L"#32770", L"Download File");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    KillTimer(nullptr, timer);
    g_user.sawDialog = true;
    g_user.shownName = ItemText(dialog, IDC_DOWNLOAD_NAME);
    g_user.shownFolder = ItemText(dialog, IDC_DOWNLOAD_FOLDER);
    // Enter and Escape change nothing; only the buttons answer.
    for (const WPARAM key : {VK_RETURN, VK_ESCAPE})
    {
        PostMessageW(GetDlgItem(dialog, IDC_DOWNLOAD_NAME), WM_KEYDOWN, key, 0);
    }
    if (g_user.button == IDCANCEL)
        PostMessageW(dialog, WM_CLOSE, 0, 0);
    else
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(g_user.button, BN_CLICKED), 0);
}

class DownloadFileDialog : public PluginTest
{
protected:
    void SetUp() override
    {
        Load();
        CGlobalHandler::GetInstance().BuildJsonRequestHeaders();
        g_user = {};
    }

    std::wstring Serve(const std::string& path, WebResponse response) const
    {
        server->Serve(path, std::move(response));
        return server->Address() + Utf8ToWideString(path);
    }

    // Runs the dialog for a new task as the list does, with the user's answer.
    DownloadChoice Run(CDownloadPDF& task, int button, bool* ran = nullptr)
    {
        g_user.button = button;
        SetTimer(nullptr, 0, 50, Answer);
        DownloadChoice choice = DownloadChoice::None;
        CDownloadDeviceDlg dialog(task, HostAppGetMainFrameWindow());
        const bool result = dialog.Run(choice);
        if (ran)
            *ran = result;
        return choice;
    }

    const std::unique_ptr<sandbox::WebServer> server = sandbox::WebServer::Start("127.0.0.1", 0);
    const std::wstring desktop = Desktop();
};

TEST_F(DownloadFileDialog, OpenProposesAFreeNameOnTheDesktopAndTheWholeFileArrivesThere)
{
    constexpr std::uint64_t size = 200'000;
    PutFile(desktop + L"\\report.pdf", "older");
    const std::wstring link =
        Serve("/files/r", WebResponse::File(WebResponse::DownloadHeaders("report.pdf", size), size));
    CDownloadPDF task(link, DownloadState::NotStarted);

    EXPECT_EQ(Run(task, IDC_DOWNLOAD_OPEN), DownloadChoice::Open);
    EXPECT_EQ(g_user.shownName, L"report(2).pdf");
    EXPECT_EQ(g_user.shownFolder, desktop);
    EXPECT_TRUE(task.m_bOpenWhenFinished);

    ASSERT_TRUE(Eventually([&] { return task.GetState() == DownloadState::Finished; }));
    EXPECT_EQ(ReadWholeFile(desktop + L"\\report(2).pdf"), WebResponse::FileContent(size));
    EXPECT_EQ(ReadWholeFile(desktop + L"\\report.pdf"), "older");
    EXPECT_EQ(task.GetFileInfo().FilePath, desktop + L"\\report(2).pdf");
}

TEST_F(DownloadFileDialog, SaveDoesNotOpenTheFileAndCancelLeavesNothing)
{
    constexpr std::uint64_t size = 1000;
    const std::wstring link =
        Serve("/files/s", WebResponse::File(WebResponse::DownloadHeaders("saved.pdf", size), size));
    CDownloadPDF saved(link, DownloadState::NotStarted);
    EXPECT_EQ(Run(saved, IDC_DOWNLOAD_SAVE), DownloadChoice::Save);
    EXPECT_FALSE(saved.m_bOpenWhenFinished);
    ASSERT_TRUE(Eventually([&] { return saved.GetState() == DownloadState::Finished; }));

    const std::wstring cancelledLink =
        Serve("/files/c", WebResponse::File(WebResponse::DownloadHeaders("cancelled.pdf", size), size));
    auto cancelled = std::make_unique<CDownloadPDF>(cancelledLink, DownloadState::NotStarted);
    bool ran = false;
    EXPECT_EQ(Run(*cancelled, IDCANCEL, &ran), DownloadChoice::None);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(g_user.sawDialog);
    EXPECT_EQ(cancelled->GetState(), DownloadState::Cancelled);
    cancelled->StopRequest();
    cancelled.reset();
    EXPECT_TRUE(Eventually([&] { return server->OpenConnections() == 0; }));
    EXPECT_FALSE(PathExists(desktop + L"\\cancelled.pdf"));
    EXPECT_FALSE(PathExists(desktop + L"\\cancelled.pdf&tmp"));
    EXPECT_TRUE(GetDownloadListMgr()->Tasks().empty());
}

TEST_F(DownloadFileDialog, AServerWithoutAUsableAnswerIsReportedAndNoDialogShows)
{
    // Any path that is not served gets status 404.
    CDownloadPDF task(server->Address() + L"/files/missing", DownloadState::NotStarted);
    bool ran = true;
    EXPECT_EQ(Run(task, IDC_DOWNLOAD_OPEN, &ran), DownloadChoice::None);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(g_user.sawDialog);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text, StartsWith(L"The Veltra server did not respond."));
}
} // namespace
