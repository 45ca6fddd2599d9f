// One file to fetch from a link of the service: where it goes, how far it got, and the request that fetches it.
#pragma once

#include "download/DownloadRequest.h"
#include "download/DownloadTaskState.h"

#include <memory>
#include <string>

class WinHttpConnection;

// Lives on the user-interface thread; its request writes the state and the file information from the HTTP
// library's threads.
class CDownloadPDF
{
public:
    CDownloadPDF(std::wstring link, DownloadState initialState);
    virtual ~CDownloadPDF();

    CDownloadPDF(const CDownloadPDF&) = delete;
    CDownloadPDF& operator=(const CDownloadPDF&) = delete;

    // A restart: checks that the link's server can be reached (else tells the user) and that the target may be
    // written, as a new download does, then Begin(true).
    bool Start();

    // A new request; and a new connection, unless the task is finished. False for an empty link and for a task that
    // is neither finished nor stopped. A resumed request may replace a file at the target only with the user's consent.
    bool Begin(bool resume, TargetReplace replace = TargetReplace::No);

    // Opens and sends the request. A new download passes the Download File dialog's callbacks and the dialog; a
    // restart passes nulls.
    bool Download(DownloadTargetCallback onHeadersReady, DownloadTargetCallback onConfirm, void* context);

    // Stops the transfer; an unfinished task becomes not started.
    void StopRequest();

    // The rate while it downloads, else its state and size: "Finished - 1.00MB". Empty when cancelled.
    std::wstring GetStatusText() const;

    std::uint32_t GetId() const { return m_state->id; }
    DownloadState GetState() const { return m_state->GetState(); }
    void SetState(DownloadState state) { m_state->SetState(state); }
    DownloadFileInfo GetFileInfo() const { return m_state->GetFileInfo(); }
    void SetFileInfo(DownloadFileInfo info) { m_state->SetFileInfo(std::move(info)); }
    const std::wstring& GetUrl() const { return m_strUrl; }

    // Null before the first Begin.
    CDownloadPDFRequest* GetRequest() const { return m_pRequest.get(); }

    // The user chose Open: the list opens the file once, when it is finished.
    bool m_bOpenWhenFinished = false;

private:
    std::shared_ptr<DownloadTaskState> m_state;
    std::shared_ptr<WinHttpConnection> m_pConnection;
    std::unique_ptr<CDownloadPDFRequest> m_pRequest;
    std::wstring m_strUrl;
};

// "1023.50KB", "1.00MB", "2.00GB".
std::wstring FormatFileSize(std::uint32_t size);
