// Real WinHTTP against the loopback server.
#include "base/Files.h"
#include "base/Text.h"
#include "core/GlobalHandler.h"
#include "download/DownloadListWindow.h"
#include "download/DownloadTask.h"
#include "sandbox/web/WebServer.h"
#include "tests/support/PluginTest.h"
#include "win/Module.h"

#include <algorithm>

namespace
{
using sandbox::WebResponse;

// The Download File dialog's side, as a user who takes the server's name in a folder of the test's choice.
struct Chooser
{
    // Keeps a copy of what the server offered. The tests look at it after the headers-ready event
    // has been signalled, by which time this has run.
    static int OnHeadersReady(DownloadTargetInfo& target, void* context)
    {
        auto* const self = static_cast<Chooser*>(context);
        self->offered = target;
        return 1;
    }

    // Supplies what the user would choose and leaves the server's file name as it is. The order
    // matters: the temporary path is the full path with a suffix, so the temporary file lies in
    // the target's own folder.
    static int OnConfirm(DownloadTargetInfo& target, void* context)
    {
        const auto* const self = static_cast<Chooser*>(context);
        target.strFolder = self->folder;
        target.strFullPath = self->folder + L"\\" + target.strFileName;
        target.strTempPath = target.strFullPath + TempFileSuffix;
        target.replace = self->replace;
        return 1;
    }

    // The tests fill these members by position, as in Chooser{folder, {}, TargetReplace::Yes}, so
    // their order must not change.
    std::wstring folder;
    DownloadTargetInfo offered;
    TargetReplace replace = TargetReplace::No; // the user's answer to the question whether to replace the file
};

class Download : public PluginTest
{
protected:
    void SetUp() override
    {
        Load();
        CGlobalHandler::GetInstance().BuildJsonRequestHeaders();
        CreateDirectoryPath(folder);
        SetDownloadListWindow(listWindow);
    }

    void TearDown() override
    {
        // The window is taken out of use before it is destroyed, so nothing is posted to a dead
        // handle. The tasks are locals of the tests and are already gone by now.
        SetDownloadListWindow(nullptr);
        DestroyWindow(listWindow);
        PluginTest::TearDown();
    }

    std::wstring Serve(const std::string& path, WebResponse response) const
    {
        // Serving a path a second time has to replace its response: several tests loop over
        // different responses under one path.
        server->Serve(path, std::move(response));
        return server->Address() + Utf8ToWideString(path);
    }

    // A task as the list restarts it: its name, place and size known.
    std::unique_ptr<CDownloadPDF> Restart(const std::wstring& link, const std::wstring& path, std::uint32_t size = 10)
    {
        // Starts from the task's own info so that the link and state set by the constructor are
        // kept. Begin comes before Download, and the null callbacks mean that no dialog takes
        // part: name and place are those given here. Unlike Start, used in a later test, Begin
        // puts no question about a file already at the target.
        auto task = std::make_unique<CDownloadPDF>(link, DownloadState::NotStarted);
        DownloadFileInfo info = task->GetFileInfo();
        info.FileName = GetFileNameFromPath(path);
        info.FileFolder = path.substr(0, path.rfind(L'\\'));
        info.FilePath = path;
        info.FileSize = size;
        task->SetFileInfo(info);
        EXPECT_TRUE(task->Begin(true));
        EXPECT_TRUE(task->Download(nullptr, nullptr, nullptr));
        return task;
    }

    // Takes in what was posted to the list while it waits.
    bool WaitFor(const std::function<bool()>& condition)
    {
        // Empties the window's queue before each look at the condition, so a condition may itself
        // test posted. Messages reach the queue of the thread that created the window, which is
        // the test's own. A retry is recorded as a negative number to tell it from the rest: for
        // task 7 it is -7, while another message keeps its positive number. Nothing is cleared
        // here; a test that waits several times does that itself.
        return Eventually([&] {
            for (MSG message; PeekMessageW(&message, listWindow, 0, 0, PM_REMOVE);)
                posted.push_back(message.message == WM_DOWNLOAD_RETRY ? -static_cast<int>(message.wParam)
                                                                      : static_cast<int>(message.message));
            return condition();
        });
    }

    // Once the transfer has given up, with its file gone and the list told.
    bool WaitForEnd(const CDownloadPDF& task, const std::wstring& path)
    {
        // NotStarted alone would not do, since it is also the state that the task was built with.
        // A posted message shows that the transfer has reported, but one left from an earlier turn
        // would count too, so posted must be cleared before the task starts.
        return WaitFor([&] {
            return !posted.empty() && task.GetState() == DownloadState::NotStarted &&
                   !PathExists(path + TempFileSuffix) && server->OpenConnections() == 0;
        });
    }

    const std::unique_ptr<sandbox::WebServer> server = sandbox::WebServer::Start("127.0.0.1", 0);
    const std::wstring folder = GetExecutableFolder() + L"\\downloads";
    // Built from folder, so it has to be declared after it: members are initialised in the order
    // of their declaration.
    const std::wstring target = folder + L"\\report.pdf";
    // A message-only window that takes the list's place. It is never shown and just collects what
    // the tasks post.
    const HWND listWindow = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    std::vector<int> posted; // messages, or for a retry minus the task's id

    void StopOrRemoveWhileSilent(bool remove);
};

TEST_F(Download, ANewDownloadReplacesTheTargetWithTheWholeFileUnderTheServersName)
{
    constexpr std::uint32_t size = 300'000;
    // Must come before the transfer, because the trace lines checked at the end are written while
    // it runs.
    SwitchLogsOn();
    PutFile(target, "old target");
    const std::wstring link =
        Serve("/files/report", WebResponse::File(WebResponse::DownloadHeaders("report.pdf", size), size));

    CDownloadPDF task(link, DownloadState::NotStarted);
    Chooser chooser{folder, {}, TargetReplace::Yes};
    ASSERT_TRUE(task.Begin(false));
    ASSERT_TRUE(task.Download(Chooser::OnHeadersReady, Chooser::OnConfirm, &chooser));
    // The transfer and the dialog meet at two events: the first says that the headers have been
    // read, the second is the dialog's consent. In between the test can look at the offer and at
    // the untouched target.
    ASSERT_EQ(WaitForSingleObject(task.GetRequest()->GetHeadersReadyEvent(), 30'000), WAIT_OBJECT_0);
    EXPECT_EQ(chooser.offered.strFileName, L"report.pdf");
    EXPECT_EQ(chooser.offered.dwFileSize, size);
    EXPECT_EQ(ReadWholeFile(target), "old target"); // until every byte is there
    SetEvent(task.GetRequest()->GetGoAheadEvent());

    ASSERT_TRUE(WaitFor([&] { return task.GetState() == DownloadState::Finished && !posted.empty(); }));
    // The comparison sits inside EXPECT_TRUE so that a mismatch does not print two texts of
    // 300,000 bytes.
    EXPECT_TRUE(ReadWholeFile(target) == WebResponse::FileContent(size));
    EXPECT_FALSE(PathExists(target + TempFileSuffix));
    const DownloadFileInfo info = task.GetFileInfo();
    EXPECT_EQ(info.FilePath, target);
    EXPECT_EQ(info.FileSize, size);
    EXPECT_EQ(info.State, DownloadState::Finished);
    EXPECT_THAT(posted, Contains(WM_DOWNLOAD_REFRESH));
    // ElementsAre with one matcher also proves that the file was asked for exactly once.
    EXPECT_THAT(server->Requests(), ElementsAre(AllOf(StartsWith("GET /files/report HTTP/1.1\r\n"),
                                                      HasSubstr("\r\nContent-type: application/json\r\n"),
                                                      HasSubstr("\r\nX-veltra-UA: al("), HasSubstr("Veltra/"))));
    // Each block is traced as it is taken and as it is written.
    EXPECT_THAT(TraceLines(), AllOf(Contains(StartsWith("download lock dwSize=")),
                                    Contains(StartsWith("download fwrite dwDownloadedSize="))));

    // Stopping a finished task keeps its file.
    task.StopRequest();
    EXPECT_EQ(task.GetState(), DownloadState::Finished);
    EXPECT_TRUE(PathExists(target));
}

TEST_F(Download, ARestartKeepsItsNameAndPlaceButTakesTheLengthThatTheServerNowSends)
{
    // The server differs from the remembered task in both respects: 70,000 bytes against 1,000,
    // and "other.pdf" against "report.pdf". The length follows the server and the name follows the
    // task.
    constexpr std::uint32_t size = 70'000;
    const std::wstring link =
        Serve("/files/newer", WebResponse::File(WebResponse::DownloadHeaders("other.pdf", size), size));
    const std::unique_ptr<CDownloadPDF> task = Restart(link, target, 1000);

    ASSERT_TRUE(WaitFor([&] { return task->GetState() == DownloadState::Finished; }));
    EXPECT_TRUE(ReadWholeFile(target) == WebResponse::FileContent(size));
    EXPECT_FALSE(PathExists(folder + L"\\other.pdf"));
    EXPECT_EQ(task->GetFileInfo().FileName, L"report.pdf");
    EXPECT_EQ(task->GetFileInfo().FileSize, size);
}

// The mark is a named stream of the file where Windows has no Attachment Services. A volume that keeps no named
// streams, as Wine's does not, can hold no mark: there the test shows only that nothing stands in for one.
TEST_F(Download, AFinishedFileIsMarkedAsFromTheInternetWithItsLinkButWithoutTheToken)
{
    const std::wstring link =
        Serve("/files/report", WebResponse::File(WebResponse::DownloadHeaders("report.pdf", 10), 10)) + L"?id=7";
    // The token comes last, so taking it out must leave exactly link, with ?id=7 still in place,
    // as the HostUrl checked at the end.
    const std::unique_ptr<CDownloadPDF> task = Restart(link + L"&access_token=secret", target);
    ASSERT_TRUE(WaitFor([&] { return task->GetState() == DownloadState::Finished; }));

    // Lists everything in the folder, so a leftover temporary file or an ordinary file made in
    // place of the stream would show up as an extra name.
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do
        names.emplace_back(found.cFileName);
    while (FindNextFileW(search, &found));
    FindClose(search);
    EXPECT_THAT(names, testing::UnorderedElementsAre(L".", L"..", L"report.pdf"));

    DWORD flags = 0;
    // The first three characters are the root of the drive, such as "C:\", in the form with a
    // closing backslash that the call requires.
    ASSERT_TRUE(GetVolumeInformationW(folder.substr(0, 3).c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0));
    if ((flags & FILE_NAMED_STREAMS) == 0)
        GTEST_SKIP() << "the volume keeps no named streams, and so no mark";
    // A named stream opens like a file, with a colon and its name after the path. Zone 3 is the
    // Internet zone. A missing stream reads as empty text and fails the next check.
    const std::string mark = ReadWholeFile(target + L":Zone.Identifier").value_or("");
    EXPECT_THAT(mark, StartsWith("[ZoneTransfer]\r\n"));
    EXPECT_THAT(mark, HasSubstr("\r\nZoneId=3\r\n"));
    EXPECT_THAT(mark, HasSubstr("\r\nHostUrl=" + WideToUtf8String(link) + "\r\n"));
    EXPECT_THAT(mark, Not(HasSubstr("secret")));
}

TEST_F(Download, ATransferThatEndsShortOfTheWholeFileKeepsNothingAndLeavesTheOldTarget)
{
    // Each case ends short in a different way. The 404 delivers all 9 bytes that it announces, so
    // the status has to be checked and not just the length. The 4 GiB case sends a few bytes and
    // then stalls, so the task must give up because of the header, without waiting for the
    // connection to end.
    const std::pair<const char*, WebResponse> cases[] = {
        {"cut short", WebResponse::File(WebResponse::DownloadHeaders("report.pdf", 200'000), 120'000)},
        {"error status", {"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found"}},
        {"server error", {"HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n"}},
        {"no length", WebResponse::File("Content-Disposition: attachment; filename=\"report.pdf\"\r\n", 5000)},
        {"4 GiB", {.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 4294967296\r\n\r\nstart", .thenStalls = true}},
    };
    for (const auto& [description, response] : cases)
    {
        PutFile(target, "old target");
        // A refresh from the turn before would let WaitForEnd return too early.
        posted.clear();
        const std::unique_ptr<CDownloadPDF> task = Restart(Serve("/files/report", response), target);
        ASSERT_TRUE(WaitForEnd(*task, target)) << description;
        EXPECT_EQ(ReadWholeFile(target), "old target") << description;
        EXPECT_EQ(task->GetFileInfo().State, DownloadState::NotStarted) << description;
        EXPECT_THAT(posted, Contains(WM_DOWNLOAD_REFRESH)) << description;
    }
}

TEST_F(Download, ANewDownloadOf4GiBOrMoreNeverReachesTheDialog)
{
    // Cut to 32 bits, 5000000000 would be 705032704 and look like a proper length, so the number
    // must be refused and not shortened.
    const std::wstring link =
        Serve("/files/huge", {.bytes = "HTTP/1.1 200 OK\r\nContent-Disposition: attachment; filename=\"huge.iso\"\r\n"
                                       "Content-Length: 5000000000\r\n\r\nstart",
                              .thenStalls = true});
    CDownloadPDF task(link, DownloadState::NotStarted);
    Chooser chooser{folder, {}};
    ASSERT_TRUE(task.Begin(false));
    ASSERT_TRUE(task.Download(Chooser::OnHeadersReady, Chooser::OnConfirm, &chooser));

    // The dialog is not kept waiting.
    ASSERT_EQ(WaitForSingleObject(task.GetRequest()->GetHeadersReadyEvent(), 30'000), WAIT_OBJECT_0);
    ASSERT_TRUE(Eventually([&] { return server->OpenConnections() == 0; }));
    // The event is signalled for a failed download too, so it says nothing about success. The
    // empty name shows that no offer was made.
    EXPECT_EQ(chooser.offered.strFileName, L"");
    EXPECT_FALSE(PathExists(folder + L"\\huge.iso" + TempFileSuffix));
}

TEST_F(Download, AFileThatCannotBeWrittenOrMovedKeepsTheOldTargetAndAsksToTryAgain)
{
    constexpr std::uint32_t size = 5000;
    const std::wstring link =
        Serve("/files/report", WebResponse::File(WebResponse::DownloadHeaders("r.pdf", size), size));

    // The move cannot replace a file that somebody has open.
    PutFile(target, "old target");
    // Shares the file for reading but not for writing or deleting, so the test can still read it
    // while it cannot be replaced. The handle stays open until the test ends, so the transfer
    // itself can succeed and the final move has to fail.
    const UniqueKernelHandle reader(
        CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    // Set before the task starts, because the question comes at a moment that the transfer
    // chooses.
    answer = IDYES;
    std::unique_ptr<CDownloadPDF> task = Restart(link, target);
    // Yes does not restart the task by itself: it posts a retry with the task's id to the list,
    // recorded here as the negative id.
    ASSERT_TRUE(WaitFor([&] { return std::ranges::find(posted, -static_cast<int>(task->GetId())) != posted.end(); }))
        << static_cast<int>(task->GetState());
    EXPECT_EQ(ReadWholeFile(target), "old target");
    EXPECT_FALSE(PathExists(target + TempFileSuffix));
    EXPECT_EQ(task->GetState(), DownloadState::NotStarted);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, L"Failed to download, try again now? ");
    EXPECT_EQ(messages[0].caption, L"Download File");
    EXPECT_EQ(messages[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(messages[0].parent, listWindow);

    // A folder that is gone cannot take the temporary file.
    answer = IDNO;
    posted.clear();
    const std::wstring missing = folder + L"\\gone\\report.pdf";
    // The new task is started before the old one is destroyed by the assignment. The retry checked
    // for below is therefore that of the new id, and posted was cleared of the old one.
    task = Restart(link, missing);
    ASSERT_TRUE(WaitFor([&] { return messages.size() == 2 && posted.size() >= 2; }));
    EXPECT_THAT(posted, Not(Contains(-static_cast<int>(task->GetId()))));
    EXPECT_EQ(task->GetState(), DownloadState::NotStarted);
    EXPECT_FALSE(PathExists(missing));
}

TEST_F(Download, NoWriteOrMoveReplacesAFileThatTheUserDidNotAgreeToReplace)
{
    constexpr std::uint32_t size = 5000;
    const std::wstring link =
        Serve("/files/report", WebResponse::File(WebResponse::DownloadHeaders("report.pdf", size), size));
    Chooser chooser{folder, {}}; // the place was free when the user chose it
    // Plays a new download up to the dialog's consent. The chooser says that nothing is to be
    // replaced, as it would for a place that was free when it was chosen, although the user's file
    // is there by now.
    const auto newDownload = [&] {
        auto task = std::make_unique<CDownloadPDF>(link, DownloadState::NotStarted);
        EXPECT_TRUE(task->Begin(false));
        EXPECT_TRUE(task->Download(Chooser::OnHeadersReady, Chooser::OnConfirm, &chooser));
        EXPECT_EQ(WaitForSingleObject(task->GetRequest()->GetHeadersReadyEvent(), 30'000), WAIT_OBJECT_0);
        SetEvent(task->GetRequest()->GetGoAheadEvent());
        return task;
    };
    // Two ways to start, each against a file at the target and one at the temporary file's place.
    // The start is kept as a function because it may run only after the user's file has been put
    // there.
    const struct
    {
        const char* description;
        std::wstring usersFile;
        std::function<std::unique_ptr<CDownloadPDF>()> start;
    } cases[] = {
        {"a restart, with a file at the target", target, [&] { return Restart(link, target, size); }},
        {"a restart, with a file at the temporary file's place", target + TempFileSuffix,
         [&] { return Restart(link, target, size); }},
        {"a new download, with a file at the target", target, newDownload},
        {"a new download, with a file at the temporary file's place", target + TempFileSuffix, newDownload},
    };
    answer = IDNO;
    for (const auto& [description, usersFile, start] : cases)
    {
        // Clears the target in case an earlier turn left one there, so that the file put next is
        // the sole obstacle.
        DeleteFileW(target.c_str());
        PutFile(usersFile, "the user's");
        messages.clear();
        posted.clear();
        const std::unique_ptr<CDownloadPDF> task = start();
        // Finished also ends the wait, so a file wrongly replaced fails at the next check and not
        // by running out of time.
        ASSERT_TRUE(WaitFor([&] {
            return task->GetState() == DownloadState::Finished ||
                   (messages.size() == 1 && task->GetState() == DownloadState::NotStarted);
        })) << description;
        EXPECT_EQ(task->GetState(), DownloadState::NotStarted) << description;
        EXPECT_THAT(messages, ElementsAre(testing::Field(&ShownMessage::text, L"Failed to download, try again now? ")))
            << description;
        EXPECT_EQ(ReadWholeFile(usersFile), "the user's") << description;
        DeleteFileW(usersFile.c_str());
    }
}

// The list's retry button, its "try again" and the tasks brought back from the history all restart through Start.
TEST_F(Download, ARestartAsksAgainAboutAFileThatIsNowAtItsTarget)
{
    constexpr std::uint32_t size = 5000;
    const std::wstring link =
        Serve("/files/report", WebResponse::File(WebResponse::DownloadHeaders("report.pdf", size), size));
    // Goes through Start, which looks at the target and asks by itself; Download follows only if
    // Start agrees. The messages are cleared first, so a count of one belongs to the latest
    // attempt.
    const auto restart = [&] {
        auto task = std::make_unique<CDownloadPDF>(link, DownloadState::NotStarted);
        task->SetFileInfo(
            {.FileLink = link, .FileName = L"report.pdf", .FileFolder = folder, .FilePath = target, .FileSize = size});
        messages.clear();
        if (task->Start())
        {
            EXPECT_TRUE(task->Download(nullptr, nullptr, nullptr));
        }
        return task;
    };

    PutFile(target, "the user's");
    // Cancel must count as No, so that a box ended without a choice replaces nothing.
    for (const int refusal : {IDNO, IDCANCEL})
    {
        answer = refusal;
        const std::unique_ptr<CDownloadPDF> task = restart();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, L"report.pdf already exists. Do you want to replace it?");
        EXPECT_EQ(messages[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(task->GetState(), DownloadState::NotStarted);
    }
    // The question comes before any connection: two refusals have sent the server nothing.
    EXPECT_TRUE(server->Requests().empty());
    EXPECT_EQ(ReadWholeFile(target), "the user's");

    // A file at the temporary file's place is not ours to write over, and there is nobody to ask about it.
    PutFile(target + TempFileSuffix, "the user's too");
    answer = IDYES;
    // Both places are taken now, yet there is a single message and it is the failure. The
    // temporary place is thus checked before the question about the target is put, and the Yes
    // prepared here is not used.
    std::unique_ptr<CDownloadPDF> task = restart();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0].text, StartsWith(L"The document could not be saved."));
    EXPECT_EQ(ReadWholeFile(target + TempFileSuffix), "the user's too");
    DeleteFileW((target + TempFileSuffix).c_str());

    // With the temporary place free the question is put and answered with Yes. That consent has to
    // last until the final move, which otherwise refuses to replace a file, as the test before
    // this one shows.
    task = restart();
    ASSERT_TRUE(WaitFor([&] { return task->GetState() == DownloadState::Finished; }));
    EXPECT_TRUE(ReadWholeFile(target) == WebResponse::FileContent(size));
}

TEST_F(Download, TheLinkReachesTheServerWithItsEscapesAsTheyCameAndAtAnyLength)
{
    // Decoded on the way, %2F would become a separator and change the path, and %20 would put a
    // space into the request line. The 6,000 characters show that a long link is not cut.
    const std::string query = "?x=%2F1%20a&token=" + std::string(6000, 'k');
    // The server matches the path once it has decoded it.
    Serve("/files/a/b c", WebResponse::File(WebResponse::DownloadHeaders("r.pdf", 3), 3));
    // The link is put together by hand because the one that Serve returns has the path without its
    // escapes.
    const std::unique_ptr<CDownloadPDF> task =
        Restart(server->Address() + Utf8ToWideString("/files/a%2Fb%20c" + query), target);

    ASSERT_TRUE(WaitFor([&] { return task->GetState() == DownloadState::Finished; }));
    EXPECT_THAT(server->Requests(), ElementsAre(StartsWith("GET /files/a%2Fb%20c" + query + " HTTP/1.1\r\n")));
}

// The user sees the task stopped at once. The connection goes when the library gives the server up.
void Download::StopOrRemoveWhileSilent(bool remove)
{
    // The file size is left at its default of 0, which the wait below uses to tell this response
    // from the other. That one sends 30,000 of its 100,000 bytes before it falls silent.
    const WebResponse silentFromTheStart{.bytes = "", .thenStalls = true};
    WebResponse silentAfterPart = WebResponse::File(WebResponse::DownloadHeaders("report.pdf", 100'000), 30'000);
    silentAfterPart.thenStalls = true;

    for (const WebResponse& response : {silentFromTheStart, silentAfterPart})
    {
        SCOPED_TRACE(response.fileSize);
        // The server keeps the requests of earlier turns, so the arrival of this one shows as a
        // higher count.
        const size_t requests = server->Requests().size();
        std::unique_ptr<CDownloadPDF> task = Restart(Serve("/files/report", response), target);
        ASSERT_TRUE(WaitFor([&] {
            // GetTotalSize gives the bytes taken so far, not the 100,000 announced. Waiting for
            // 30,000 makes sure that the task is stopped in the middle of a file and not before
            // its first block.
            return server->Requests().size() > requests &&
                   (response.fileSize == 0 || task->GetRequest()->GetTotalSize() == 30'000);
        }));
        if (remove)
            task.reset();
        else
            task->StopRequest();

        // Checked without waiting: the temporary file must be gone by the time StopRequest or the
        // destructor returns. The connection may take longer and is waited for at the end.
        EXPECT_FALSE(PathExists(target + TempFileSuffix));
        EXPECT_FALSE(PathExists(target));
        EXPECT_TRUE(!task || task->GetState() == DownloadState::NotStarted);
        ASSERT_TRUE(Eventually([&] { return server->OpenConnections() == 0; }));
    }
}

TEST_F(Download, StopWhileTheServerIsSilentLeavesNothing)
{
    StopOrRemoveWhileSilent(false);
}

TEST_F(Download, RemovalWhileTheServerIsSilentOrTheDialogHasNotAnsweredLeavesNothing)
{
    StopOrRemoveWhileSilent(true);

    Serve("/files/new", WebResponse::File(WebResponse::DownloadHeaders("report.pdf", 10), 10));
    auto task = std::make_unique<CDownloadPDF>(server->Address() + L"/files/new", DownloadState::NotStarted);
    Chooser chooser{folder, {}};
    ASSERT_TRUE(task->Begin(false));
    ASSERT_TRUE(task->Download(Chooser::OnHeadersReady, Chooser::OnConfirm, &chooser));
    ASSERT_EQ(WaitForSingleObject(task->GetRequest()->GetHeadersReadyEvent(), 30'000), WAIT_OBJECT_0);
    // The go-ahead event has not been set, so the transfer may still be waiting for the dialog.
    // Destroying the task has to end that wait by itself, or the connection would stay open and
    // the next check would fail.
    task.reset();
    ASSERT_TRUE(Eventually([&] { return server->OpenConnections() == 0; }));
    EXPECT_FALSE(PathExists(target));
}
} // namespace
