#include "service/JobDocUpdateNotifySendEmail.h"

#include "base/MessageBoxes.h"
#include "base/TraceLog.h"
#include "localservice/KVTSDKImport.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "service/VTLServerManager.h"

#include <utility>

void CKC_JobDocUpdateNotifySendEmail::SetParams(std::wstring domain, std::string noticeText, std::string userToken,
                                                std::string newVersionId)
{
    m_domain = std::move(domain);
    m_noticeText = std::move(noticeText);
    m_userToken = std::move(userToken);
    m_newVersionId = std::move(newVersionId);
}

void CKC_JobDocUpdateNotifySendEmail::Run(CKC_Thread&)
{
    constexpr char operation[] = "CVTLServerManager::UpdateNotificationSendEmail";
    VTLServer* const server = CVTLServerManager::GetServerFor(operation, m_domain);
    if (!server)
    {
        TraceLogW(L"KVT_UpdateNotificationSendEmail FAIED");
        return;
    }
    const int code =
        server->UpdateNotificationSendEmail(m_userToken.c_str(), m_newVersionId.c_str(), m_noticeText.c_str());
    TraceLogA("%s End: ErrorCode=[%d]", operation, code);
    if (code != 0)
    {
        TraceLogW(L"KVT_UpdateNotificationSendEmail FAIED");
        return;
    }
    HostMessageBoxById(IDS_EMAIL_SENT, MB_ICONINFORMATION | MB_OK, HostAppGetMainFrameWindow());
}
