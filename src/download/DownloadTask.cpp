#include "download/DownloadTask.h"

#include "base/HostResources.h"
#include "base/MessageBoxes.h"
#include "core/GlobalHandler.h"
#include "download/ServerReach.h"
#include "download/WinHttpHandle.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"

#include <cstdio>

CDownloadPDF::CDownloadPDF(std::wstring link, DownloadState initialState)
    : m_state(std::make_shared<DownloadTaskState>(initialState)), m_strUrl(std::move(link))
{
    DownloadFileInfo info;
    info.FileLink = m_strUrl;
    m_state->SetFileInfo(std::move(info));
}

CDownloadPDF::~CDownloadPDF() = default;

bool CDownloadPDF::Start()
{
    m_strUrl = GetFileInfo().FileLink;
    if (!CanReachServer(m_strUrl))
    {
        HostMessageBoxById(IDS_CANNOT_DOWNLOAD, MB_ICONINFORMATION, HostAppGetMainFrameWindow());
        return false;
    }
    // What was at the target when the task began may have gone, and a file of the user's may have come meanwhile.
    const std::optional<TargetReplace> replace =
        ConfirmDownloadTarget(GetFileInfo().FilePath, HostAppGetMainFrameWindow());
    return replace && Begin(true, *replace);
}

bool CDownloadPDF::Begin(bool resume, TargetReplace replace)
{
    // The old request goes first, so that its temporary file is gone before a new one may open it.
    m_pRequest.reset();
    m_pRequest = std::make_unique<CDownloadPDFRequest>(m_state, resume, replace);
    if (GetState() == DownloadState::Finished)
        return true;
    if (m_strUrl.empty() || GetState() != DownloadState::NotStarted)
        return false;

    m_pConnection = std::make_shared<WinHttpConnection>();
    return m_pConnection->Initialize(m_strUrl);
}

bool CDownloadPDF::Download(DownloadTargetCallback onHeadersReady, DownloadTargetCallback onConfirm, void* context)
{
    if (GetState() != DownloadState::NotStarted || !m_pRequest || !m_pConnection)
        return false;
    if (!m_pRequest->IsResume() && (!onHeadersReady || !onConfirm || !context))
        return false;
    return m_pRequest->Initialize(m_pConnection, onHeadersReady, onConfirm, context) &&
           m_pRequest->SendRequest(CGlobalHandler::GetInstance().GetRequestHeaders(), {});
}

void CDownloadPDF::StopRequest()
{
    OutputDebugStringW(L"StopRequest");
    if (m_pRequest)
        m_pRequest->Stop();
    if (GetState() != DownloadState::Finished)
        m_state->SetLastingState(DownloadState::NotStarted);
}

std::wstring CDownloadPDF::GetStatusText() const
{
    switch (GetState())
    {
    case DownloadState::Downloading:
        return m_pRequest ? m_pRequest->GetSpeedText() : L"";
    case DownloadState::Finished:
        return LoadHostCString(IDS_FINISHED) + L" - " + FormatFileSize(GetFileInfo().FileSize);
    case DownloadState::NotStarted:
        return LoadHostCString(IDS_NOT_STARTED) + L" - " + FormatFileSize(GetFileInfo().FileSize);
    default:
        return {};
    }
}

std::wstring FormatFileSize(std::uint32_t size)
{
    constexpr double KiB = 1024;
    constexpr double MiB = KiB * 1024;
    constexpr double GiB = MiB * 1024;
    wchar_t text[32];
    if (size < MiB)
        std::swprintf(text, std::size(text), L"%.2lfKB", size / KiB);
    else if (size < GiB)
        std::swprintf(text, std::size(text), L"%.2lfMB", size / MiB);
    else
        std::swprintf(text, std::size(text), L"%.2lfGB", size / GiB);
    return text;
}
