#include "download/DownloadRequest.h"

#include "base/HostResources.h"
#include "base/MessageBoxes.h"
#include "base/TraceLog.h"
#include "download/ClosingCallback.h"
#include "download/DownloadFileName.h"
#include "download/DownloadListWindow.h"
#include "download/InternetMark.h"
#include "download/WinHttpHandle.h"
#include "res/StringIds.h"
#include "win/Guard.h"
#include "win/Handle.h"
#include "win/KeepAlive.h"
#include "win/Module.h"
#include "win/Thread.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <mutex>
#include <vector>

namespace
{
// One read at a time, so memory stays the same whatever the size of the file.
constexpr DWORD ReadBufferSize = 64 * 1024;

constexpr ULONGLONG ProgressIntervalMs = 500;

// A server that stays silent this long, before its headers or between two pieces of the body, is given up on. The
// library cannot abandon a wait that has begun, so this also bounds how long a stopped transfer keeps its connection.
constexpr DWORD SilenceLimitMs = 15'000;
} // namespace

class CDownloadPDFRequest::Transfer : public std::enable_shared_from_this<Transfer>
{
public:
    Transfer(std::shared_ptr<DownloadTaskState> taskState, bool resumed, TargetReplace replace)
        : task(std::move(taskState)), resume(resumed), resumeReplace(replace),
          goAhead(CreateEventW(nullptr, FALSE, resumed, nullptr)),
          headersReady(CreateEventW(nullptr, FALSE, resumed, nullptr)),
          closed(CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_closingContext{closed.Get(), this}
    {
    }

    bool Open(std::shared_ptr<WinHttpConnection> connection, DownloadTargetCallback headersCallback,
              DownloadTargetCallback confirmCallback, void* callbackContext);
    bool Send(const std::wstring& headers, const std::string& body);
    void Stop();
    void ReleaseCallbacks();
    static void CALLBACK StatusCallback(HINTERNET handle, DWORD_PTR context, DWORD status, void* information,
                                        DWORD length);

    const std::shared_ptr<DownloadTaskState> task;
    const bool resume;
    const TargetReplace resumeReplace;
    const UniqueKernelHandle goAhead, headersReady;
    const UniqueKernelHandle closed; // set when the library reports the close, by a callback outside the module
    std::atomic<std::uint32_t> totalSize = 0, contentLength = 0;
    std::atomic<int> statusCode = 0;

private:
    enum class Ending
    {
        Failed,      // ended early, an error, a refusal: nothing written is kept
        WriteFailed, // the file could not be written or moved: also asks the user to try again
    };

    void OnStatus(DWORD status, void* information, DWORD length);
    void OnHeaders();
    void OfferTarget(const std::wstring& headers);
    void TakeAnswer();
    void StartWriting();
    void OnDataAvailable(DWORD count);
    void OnReadComplete(DWORD count);
    void OnEndOfBody();
    void QueryData();
    void Complete();
    void End(Ending ending);
    void CloseRequest();
    void RemoveTempFile();
    void ReleaseWaiters() const;
    void ReportProgress(bool always);
    bool StartReleaseThread();
    static void AskToRetry(std::uint32_t taskId);

    std::recursive_mutex m_mutex; // guards everything below; the callbacks of one request run one at a time
    std::shared_ptr<WinHttpConnection> m_connection;
    WinHttpHandle m_request;
    UniqueKernelHandle m_tempFile;
    bool m_ownsTempFile = false; // the temporary file at the target's path is ours to remove
    DownloadTargetInfo m_target;
    DownloadTargetCallback m_onHeadersReady = nullptr;
    DownloadTargetCallback m_onConfirm = nullptr;
    void* m_context = nullptr;
    bool m_stopped = false;
    bool m_completed = false;
    std::vector<char> m_buffer;
    DWORD m_available = 0; // what the library announced last
    ULONGLONG m_lastProgressTick = GetTickCount64();

    // For the library's callbacks, which may come after the unload. The release thread holds the transfer, and so
    // these, from before the request has its callback until the library has reported its close.
    std::weak_ptr<Transfer> m_weakSelf;
    KeepAlive m_keepAlive;
    ClosingContext m_closingContext; // the request's context value
};

namespace
{
std::wstring QueryRawHeaders(HINTERNET request)
{
    DWORD size = 0;
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                        &size, WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return {};
    std::wstring headers(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, headers.data(),
                             &size, WINHTTP_NO_HEADER_INDEX))
        return {};
    headers.resize(size / sizeof(wchar_t));
    return headers;
}

int QueryStatusCode(HINTERNET request)
{
    DWORD code = 0;
    DWORD size = sizeof(code);
    const bool known = WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                           WINHTTP_HEADER_NAME_BY_INDEX, &code, &size, WINHTTP_NO_HEADER_INDEX);
    return known ? static_cast<int>(code) : 0;
}

bool WriteAll(HANDLE file, const char* bytes, DWORD count)
{
    DWORD written = 0;
    return WriteFile(file, bytes, count, &written, nullptr) && written == count;
}
} // namespace

void CALLBACK CDownloadPDFRequest::Transfer::StatusCallback(HINTERNET, DWORD_PTR context, DWORD status,
                                                            void* information, DWORD length)
{
    Guard("download status", [&] {
        const auto* const closing = reinterpret_cast<const ClosingContext*>(context);
        // The close is answered outside the module (download/ClosingCallback.h), and never reaches this.
        if (!closing || status == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING)
            return;
        auto* const transfer = static_cast<Transfer*>(closing->owner);
        // Until the library reports the close, the release thread holds the transfer, so this does not come too late.
        const std::shared_ptr<Transfer> keep = transfer->m_weakSelf.lock();
        const KeepAliveScope scope(transfer->m_keepAlive);
        transfer->OnStatus(status, information, length);
    });
}

bool CDownloadPDFRequest::Transfer::Open(std::shared_ptr<WinHttpConnection> connection,
                                         DownloadTargetCallback headersCallback, DownloadTargetCallback confirmCallback,
                                         void* callbackContext)
{
    const std::scoped_lock lock(m_mutex);
    if (!connection || !connection->Get() || !goAhead || !headersReady || !closed || m_request || m_stopped)
        return false;
    if (!resume && (!headersCallback || !confirmCallback || !callbackContext))
        return false;
    m_connection = std::move(connection);
    m_onHeadersReady = headersCallback;
    m_onConfirm = confirmCallback;
    m_context = callbackContext;

    const std::wstring object = m_connection->GetObjectName();
    m_request.Reset(WinHttpOpenRequest(m_connection->Get(), L"GET", object.c_str(), nullptr, WINHTTP_NO_REFERER,
                                       WINHTTP_DEFAULT_ACCEPT_TYPES,
                                       m_connection->IsSecure() ? WINHTTP_FLAG_SECURE : 0));
    if (!m_request)
        return false;
    m_keepAlive = KeepAlive::Take();
    if (!m_keepAlive)
        return false;

    DWORD limit = SilenceLimitMs;
    for (const DWORD option : {WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, WINHTTP_OPTION_RECEIVE_TIMEOUT})
        WinHttpSetOption(m_request.Get(), option, &limit, sizeof(limit));

    if (!StartReleaseThread())
    {
        m_request.Reset();
        m_keepAlive = {};
        return false;
    }

    // Every notification, the close included, carries the transfer, also one that comes before the send. The
    // module's statics go with its mapping, so a later mapping makes its own callback.
    static const WINHTTP_STATUS_CALLBACK callback = MakeClosingCallback(StatusCallback);
    auto context = reinterpret_cast<DWORD_PTR>(&m_closingContext);
    if (!callback || !WinHttpSetOption(m_request.Get(), WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof(context)) ||
        WinHttpSetStatusCallback(m_request.Get(), callback, WINHTTP_CALLBACK_FLAG_ALL_NOTIFICATIONS, 0) ==
            WINHTTP_INVALID_STATUS_CALLBACK)
    {
        // Without a callback the library reports no close.
        m_request.Reset();
        SetEvent(closed.Get());
        return false;
    }
    return true;
}

bool CDownloadPDFRequest::Transfer::Send(const std::wstring& headers, const std::string& body)
{
    const std::scoped_lock lock(m_mutex);
    if (!m_request || m_stopped)
        return false;
    if (!headers.empty() && !WinHttpAddRequestHeaders(m_request.Get(), headers.c_str(),
                                                      static_cast<DWORD>(headers.size()), WINHTTP_ADDREQ_FLAG_ADD))
        return false;
    const auto length = static_cast<DWORD>(body.size());
    return WinHttpSendRequest(m_request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                              body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(body.data()), length, length,
                              reinterpret_cast<DWORD_PTR>(&m_closingContext));
}

void CDownloadPDFRequest::Transfer::Stop()
{
    WinHttpHandle closing;
    {
        const std::scoped_lock lock(m_mutex);
        m_onHeadersReady = m_onConfirm = nullptr;
        m_context = nullptr;
        m_stopped = true;
        closing = std::move(m_request);
        if (!m_completed)
            RemoveTempFile();
    }
    // Unlocked, because the library may report the close before it returns. No callback uses the handle any more.
    ReleaseWaiters();
    closing.Reset();
}

void CDownloadPDFRequest::Transfer::ReleaseCallbacks()
{
    const std::scoped_lock lock(m_mutex);
    m_onHeadersReady = m_onConfirm = nullptr;
    m_context = nullptr;
}

void CDownloadPDFRequest::Transfer::OnStatus(DWORD status, void* information, DWORD length)
{
    switch (status)
    {
    case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE: {
        const std::scoped_lock lock(m_mutex);
        if (!m_stopped && !WinHttpReceiveResponse(m_request.Get(), nullptr))
            End(Ending::Failed);
        break;
    }
    case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
        OnHeaders();
        break;
    case WINHTTP_CALLBACK_STATUS_DATA_AVAILABLE:
        OnDataAvailable(information && length >= sizeof(DWORD) ? *static_cast<const DWORD*>(information) : 0);
        break;
    case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
        OnReadComplete(length);
        break;
    case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR: {
        const std::scoped_lock lock(m_mutex);
        End(Ending::Failed);
        break;
    }
    default:
        break;
    }
}

void CDownloadPDFRequest::Transfer::OnHeaders()
{
    const std::scoped_lock lock(m_mutex);
    if (m_stopped)
        return;
    const std::wstring headers = QueryRawHeaders(m_request.Get());
    statusCode = QueryStatusCode(m_request.Get());
    if (statusCode != HTTP_STATUS_OK)
        return End(Ending::Failed);

    // A length that does not fit is refused here, before anything is written; so is an unknown one, because a body
    // cut short reads as a clean end.
    const std::optional<std::uint32_t> length = ReadDownloadLength(headers);
    if (!length)
        return End(Ending::Failed);
    contentLength = *length;

    if (!resume)
        return OfferTarget(headers);

    // The name and the place stay the task's; the length is what the server sends now.
    const DownloadFileInfo info = task->GetFileInfo();
    m_target = {info.FileName, *length, info.FilePath, info.FilePath + TempFileSuffix, info.FileFolder, resumeReplace};
    task->SetFileSize(*length);
    StartWriting();
}

// The dialog answers on the user-interface thread. Its answer is awaited on a thread of our own, so that no thread of
// the library is held and nothing waits while the transfer is locked.
void CDownloadPDFRequest::Transfer::OfferTarget(const std::wstring& headers)
{
    m_target = {ReadDownloadFileName(headers), contentLength, {}, {}, {}};
    if (m_target.strFileName.empty() || !m_onHeadersReady || !m_onHeadersReady(m_target, m_context))
        return End(Ending::Failed);
    SetEvent(headersReady.Get());
    if (!StartThread([self = shared_from_this()] { self->TakeAnswer(); }))
        End(Ending::Failed);
}

void CDownloadPDFRequest::Transfer::TakeAnswer()
{
    WaitForSingleObject(goAhead.Get(), INFINITE);
    const std::scoped_lock lock(m_mutex);
    if (m_stopped)
        return;
    if (!m_onConfirm || !m_onConfirm(m_target, m_context))
        return End(Ending::Failed);

    DownloadFileInfo info = task->GetFileInfo();
    info.FileSize = m_target.dwFileSize;
    info.FileName = m_target.strFileName;
    info.FileFolder = m_target.strFolder;
    info.FilePath = m_target.strFullPath;
    task->SetFileInfo(std::move(info));
    m_target.strTempPath = m_target.strFullPath + TempFileSuffix;
    StartWriting();
}

void CDownloadPDFRequest::Transfer::StartWriting()
{
    if (m_target.strFileName.empty() || m_target.strFullPath.empty())
        return End(Ending::Failed);

    // Only a file of our own making: whatever is at that place already is somebody else's.
    m_tempFile.Reset(CreateFileW(m_target.strTempPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!m_tempFile)
        return End(Ending::WriteFailed);
    m_ownsTempFile = true;
    task->SetState(DownloadState::Downloading);
    QueryData();
}

void CDownloadPDFRequest::Transfer::OnDataAvailable(DWORD count)
{
    const std::scoped_lock lock(m_mutex);
    if (m_stopped)
        return;
    if (task->GetState() == DownloadState::Cancelled)
        return End(Ending::Failed);
    TraceLogW(L"download lock dwSize=%d", count);
    m_available = count;
    if (count == 0)
        return OnEndOfBody();

    m_buffer.resize(ReadBufferSize);
    if (!WinHttpReadData(m_request.Get(), m_buffer.data(), std::min(count, ReadBufferSize), nullptr))
        End(Ending::Failed);
}

void CDownloadPDFRequest::Transfer::OnReadComplete(DWORD count)
{
    const std::scoped_lock lock(m_mutex);
    if (m_stopped)
        return;
    if (count == 0)
        return OnEndOfBody();
    if (!m_tempFile || count > contentLength - totalSize)
        return End(Ending::Failed);
    if (!WriteAll(m_tempFile.Get(), m_buffer.data(), count))
        return End(Ending::WriteFailed);
    TraceLogW(L"download fwrite dwDownloadedSize=%d dwSize=%d", count, m_available);

    totalSize += count;
    if (totalSize == contentLength)
        return Complete();
    ReportProgress(false);
    QueryData();
}

void CDownloadPDFRequest::Transfer::OnEndOfBody()
{
    // The library reports a body cut short as a clean end.
    if (totalSize == contentLength && m_tempFile)
        Complete();
    else
        End(Ending::Failed);
}

void CDownloadPDFRequest::Transfer::QueryData()
{
    if (!WinHttpQueryDataAvailable(m_request.Get(), nullptr))
        End(Ending::Failed);
}

void CDownloadPDFRequest::Transfer::Complete()
{
    const bool flushed = FlushFileBuffers(m_tempFile.Get());
    m_tempFile.Reset();
    // In one move, so that the old target stays whole when the new one cannot take its place. A file that has
    // appeared there since the user chose the place is not replaced.
    const DWORD replace = m_target.replace == TargetReplace::Yes ? MOVEFILE_REPLACE_EXISTING : 0;
    if (!flushed ||
        !MoveFileExW(m_target.strTempPath.c_str(), m_target.strFullPath.c_str(), replace | MOVEFILE_WRITE_THROUGH))
        return End(Ending::WriteFailed);

    m_completed = true;
    m_ownsTempFile = false;
    m_stopped = true;
    CloseRequest();

    // Finished only once it is marked, so that nothing opens the file before Windows knows where it came from. The
    // mark may wait for a virus scan, so it is made on a thread of its own.
    const std::function<void()> finish = [self = shared_from_this(), path = m_target.strFullPath,
                                          link = task->GetFileInfo().FileLink] {
        MarkAsFromInternet(path, link);
        self->task->SetLastingState(DownloadState::Finished);
        const std::scoped_lock lock(self->m_mutex);
        self->ReportProgress(true);
    };
    if (!StartThread(finish))
        finish();
}

void CDownloadPDFRequest::Transfer::End(Ending ending)
{
    if (m_stopped)
        return;
    m_stopped = true;
    CloseRequest();
    RemoveTempFile();
    // A task that the dialog cancelled stays cancelled.
    if (task->GetState() != DownloadState::Cancelled)
        task->SetLastingState(DownloadState::NotStarted);
    ReleaseWaiters();
    if (ending == Ending::WriteFailed)
    {
        TraceLogA("download waitFinish m_dwTotalSize=%d", totalSize.load());
        AskToRetry(task->id);
    }
    ReportProgress(true);
}

void CDownloadPDFRequest::Transfer::CloseRequest()
{
    m_request.Reset();
}

void CDownloadPDFRequest::Transfer::RemoveTempFile()
{
    m_tempFile.Reset();
    if (m_ownsTempFile)
        DeleteFileW(m_target.strTempPath.c_str());
    m_ownsTempFile = false;
}

void CDownloadPDFRequest::Transfer::ReleaseWaiters() const
{
    SetEvent(headersReady.Get());
    SetEvent(goAhead.Get());
}

void CDownloadPDFRequest::Transfer::ReportProgress(bool always)
{
    const ULONGLONG now = GetTickCount64();
    if (!always && now - m_lastProgressTick <= ProgressIntervalMs)
        return;
    m_lastProgressTick = now;
    PostToDownloadList(WM_DOWNLOAD_REFRESH);
}

// Started before the library may call back, so that no callback of the library's ever holds the last reference to the
// transfer or to the module, and none has to start a thread that could fail. The thread gives up the transfer once
// the close is reported, and the module after it (win/Thread.h).
bool CDownloadPDFRequest::Transfer::StartReleaseThread()
{
    m_weakSelf = weak_from_this();
    return static_cast<bool>(
        StartThread([self = shared_from_this()] { WaitForSingleObject(self->closed.Get(), INFINITE); }));
}

// The question is modal, so it gets a thread of its own and holds up no transfer.
void CDownloadPDFRequest::Transfer::AskToRetry(std::uint32_t taskId)
{
    if (!GetDownloadListWindow())
        return;
    StartThread([taskId] {
        const HWND list = GetDownloadListWindow();
        if (!list)
            return;
        const int answer = HostMessageBox(LoadHostCString(IDS_RETRY_DOWNLOAD),
                                          LoadHostCString(IDS_DOWNLOAD_FILE).c_str(), MB_YESNO | MB_ICONQUESTION, list);
        PostToDownloadList(answer == IDYES ? WM_DOWNLOAD_RETRY : WM_DOWNLOAD_REFRESH, answer == IDYES ? taskId : 0);
    });
}

CDownloadPDFRequest::CDownloadPDFRequest(std::shared_ptr<DownloadTaskState> task, bool resume, TargetReplace replace)
    : m_transfer(std::make_shared<Transfer>(std::move(task), resume, replace))
{
}

CDownloadPDFRequest::~CDownloadPDFRequest()
{
    m_transfer->Stop();
}

bool CDownloadPDFRequest::Initialize(std::shared_ptr<WinHttpConnection> connection,
                                     DownloadTargetCallback onHeadersReady, DownloadTargetCallback onConfirm,
                                     void* context)
{
    return m_transfer->Open(std::move(connection), onHeadersReady, onConfirm, context);
}

bool CDownloadPDFRequest::SendRequest(const std::wstring& headers, const std::string& body)
{
    return m_transfer->Send(headers, body);
}

void CDownloadPDFRequest::Stop()
{
    m_transfer->Stop();
}

void CDownloadPDFRequest::ReleaseCallbacks()
{
    m_transfer->ReleaseCallbacks();
}

std::wstring CDownloadPDFRequest::GetSpeedText()
{
    const std::uint32_t total = m_transfer->totalSize;
    const std::uint32_t delta = total - m_dwLastSampleSize;
    if (delta == 0)
        return L"0KB/s";
    m_dwLastSampleSize = total;

    constexpr double SampleSeconds = 0.5;
    const double rate = delta / SampleSeconds / 1024;
    wchar_t text[32];
    if (rate >= 1024)
        std::swprintf(text, std::size(text), L"%.2lfMB/s", rate / 1024);
    else
        std::swprintf(text, std::size(text), L"%.2lfKB/s", rate);
    return text;
}

bool CDownloadPDFRequest::IsResume() const
{
    return m_transfer->resume;
}

HANDLE CDownloadPDFRequest::GetHeadersReadyEvent() const
{
    return m_transfer->headersReady.Get();
}

HANDLE CDownloadPDFRequest::GetGoAheadEvent() const
{
    return m_transfer->goAhead.Get();
}

int CDownloadPDFRequest::GetStatusCode() const
{
    return m_transfer->statusCode;
}

std::uint32_t CDownloadPDFRequest::GetTotalSize() const
{
    return m_transfer->totalSize;
}

std::uint32_t CDownloadPDFRequest::GetContentLength() const
{
    return m_transfer->contentLength;
}
