#pragma once

#include "base/ThreadJob.h"

#include <string>

// Asks the service to mail the text of an update notice, and tells the user once the service took the request. The
// texts are UTF-8 but for the token, which is in the ANSI code page as the domain's record keeps it and never logged.
class CKC_JobDocUpdateNotifySendEmail : public CKC_ThreadJob
{
public:
    void SetParams(std::wstring domain, std::string noticeText, std::string userToken, std::string newVersionId);

    // The message box of a success holds the worker, and with it every job behind this one, until it is closed.
    void Run(CKC_Thread& worker) override;

private:
    std::string m_noticeText;
    std::string m_userToken;
    std::string m_newVersionId;
    std::wstring m_domain;
};
