// The message that a document's owner set to be shown when the document is opened.
#include "base/HostResources.h"
#include "base/Json.h"
#include "base/Text.h"
#include "base/ThreadController.h"
#include "base/TraceLog.h"
#include "core/VeltraApp.h"
#include "localservice/TrackerWnd.h"
#include "res/StringIds.h"
#include "sdk/HostFurniture.h"
#include "service/OwnerLookup.h"
#include "service/ServiceLibrary.h"
#include "service/VTLServerManager.h"
#include "tracking/DomainAccess.h"
#include "win/CString.h"

#include <algorithm>
#include <tuple>

namespace
{
constexpr char OpenMessageBar[] = "RecvOpenMessageBulb";

class CKC_JobGetDocOpenMessage : public CKC_ThreadJob
{
public:
    void SetParams(Document doc, std::wstring domain, std::string docIdAnsi, std::string userToken)
    {
        m_doc = doc;
        m_domain = std::move(domain);
        m_docId = std::move(docIdAnsi);
        m_userToken = std::move(userToken);
    }

    void Run(CKC_Thread&) override
    {
        constexpr char operation[] = "CVTLServerManager::GetOpenMessage";
        VTLServer* const server = CVTLServerManager::GetServerFor(operation, m_domain);
        if (!server)
            return;
        const auto answer = AskLibrary<char>(
            [&](char** out) { return server->GetOpenMessage(m_userToken.c_str(), m_docId.c_str(), out); });
        TraceLogA("%s End: ErrorCode=[%d]", operation, answer.code);
        if (!answer.Succeeded())
            return;

        ParseOpenMessageReply(answer.Text());
        auto message = std::make_unique<CString>(m_message);
        if (PostTrackerMessage(WM_TRACKER_OPEN_MESSAGE, reinterpret_cast<WPARAM>(m_doc),
                               reinterpret_cast<LPARAM>(message.get())))
            std::ignore = message.release();
    }

private:
    void ParseOpenMessageReply(const std::string& answer)
    {
        if (answer.empty())
            return;
        const Json::Value reply = ParseJson(answer);
        if (!reply.isObject())
        {
            TraceLogA("RecvOpenMessageNotification data Parse Failed");
            return;
        }
        m_message = asWString(FindMember(reply, "message"));
    }

    Document m_doc = nullptr;
    std::wstring m_domain;
    std::string m_docId;
    std::string m_userToken; // never logged
    std::wstring m_message;
};
} // namespace

void QueueGetDocOpenMessage(Document doc)
{
    if (!theApp.m_pThreadController)
        return;
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    const std::wstring domain = record.ServiceDomain();
    auto job = std::make_unique<CKC_JobGetDocOpenMessage>();
    job->SetParams(doc, domain, WideToMultiByteString(record.docIdUrl), GetDomainUserToken(domain));
    theApp.m_pThreadController->AddJob(std::move(job));
}

void ShowOpenMessage(Document doc, const std::wstring& message)
{
    // The document may have been closed while its message was fetched.
    if (std::ranges::find(theApp.m_openDocs, doc, &TrackedDocRecord::doc) == theApp.m_openDocs.end())
        return;

    const std::wstring title = LoadHostCString(IDS_OPEN_MESSAGE);
    HostMessageBarAdd(doc, {.name = OpenMessageBar,
                            .message = message.c_str(),
                            .word14 = 1,
                            .word38 = 0,
                            .word40 = 1,
                            .title = title.c_str()});
    HostMessageBarShow(doc, OpenMessageBar, 1);
}
