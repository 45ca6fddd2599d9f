// One asynchronous GET of one file, written into a temporary file beside its target as the data comes, and moved to
// the target in one step once every byte is there.
#pragma once

#include "download/DownloadTarget.h"
#include "download/DownloadTaskState.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

class WinHttpConnection;

// Where a download goes.
struct DownloadTargetInfo
{
    std::wstring strFileName; // the server's name, then the confirmed one
    std::uint32_t dwFileSize = 0;
    std::wstring strFullPath;
    std::wstring strTempPath; // the full path followed by TempFileSuffix
    std::wstring strFolder;
    TargetReplace replace = TargetReplace::No; // whether the move may replace a file at the full path
};

inline constexpr wchar_t TempFileSuffix[] = L"&tmp";

// The Download File dialog's side of a new download, called on a thread of the HTTP library with the dialog as the
// context; non-zero to go on. The first is given the server's name and length; between the two the request waits for
// the go-ahead event. The second fills in the confirmed name, folder, full path and temporary path, and whether the
// user agreed to replace the file at the full path.
using DownloadTargetCallback = int (*)(DownloadTargetInfo& target, void* context);

// Belongs to its task, on the user-interface thread. The transfer behind it runs on the library's threads, outlives
// this object until the library has let go of it, and keeps the plug-in's code loaded until then.
class CDownloadPDFRequest
{
public:
    // A resumed request takes its target from the task, and the consent to replace a file there from its caller, and
    // calls no callbacks.
    CDownloadPDFRequest(std::shared_ptr<DownloadTaskState> task, bool resume,
                        TargetReplace replace = TargetReplace::No);
    ~CDownloadPDFRequest();

    CDownloadPDFRequest(const CDownloadPDFRequest&) = delete;
    CDownloadPDFRequest& operator=(const CDownloadPDFRequest&) = delete;

    // A new download needs both callbacks and the context.
    bool Initialize(std::shared_ptr<WinHttpConnection> connection, DownloadTargetCallback onHeadersReady,
                    DownloadTargetCallback onConfirm, void* context);
    bool SendRequest(const std::wstring& headers, const std::string& body);

    // Ends the transfer at any time, from any thread, also while the server is silent; removes the temporary file
    // unless the download finished. Changes no state of the task. Idempotent.
    void Stop();

    // After this returns, neither callback runs again. The dialog calls it, or Stop, before it goes away.
    void ReleaseCallbacks();

    // The rate since the previous call, which is taken to be 500 ms ago: "0KB/s", "12.50KB/s", "1.00MB/s".
    std::wstring GetSpeedText();

    bool IsResume() const;

    // The dialog waits on the first; it sets the second when the user has answered. Both are auto-reset. Every
    // failure, and Stop, sets both, so nobody waits for ever.
    HANDLE GetHeadersReadyEvent() const;
    HANDLE GetGoAheadEvent() const;

    // 0 until the response arrives.
    int GetStatusCode() const;

    // Bytes written so far, and the length that the server announced (0 until known), for the progress bar.
    std::uint32_t GetTotalSize() const;
    std::uint32_t GetContentLength() const;

private:
    class Transfer;

    std::shared_ptr<Transfer> m_transfer;
    std::uint32_t m_dwLastSampleSize = 0;
};
