#pragma once

#include "base/Json.h"
#include "localservice/DataStorage.h"
#include "sandbox/editor/services/Services.h"
#include "sandbox/localservice/LocalServiceLibrary.h"
#include "tests/support/ServiceTest.h"
#include "tests/tracking/TrackingHost.h"
#include "tracking/Operations.h"

#include <mutex>

// The loaded plug-in with the service and a host that keeps tracking ids. The user allows data collection, and the
// sandbox's domain has an application id and a signed-in user, but needs no initialisation.
class TrackingTest : public ServiceTest
{
protected:
    static constexpr char UserId[] = "sandbox-user";
    using Call = sandbox::LocalServiceControl::Call;

    void SetUp() override
    {
        SetRegText(HKEY_CURRENT_USER, std::wstring(HostKey) + L"\\Preferences\\General", L"bCollectData", L"1");
        ServiceTest::SetUp();
        token = SignInAtTheService();
        records.Set(domain, {.cAppID = L"app", .initState = InitState::Failed, .userid = UserId, .usertoken = token});
        localServiceLibrary.Link();
    }

    const KR_DocEventCallbacksRec& Events() const { return *editor.registered.docEvents; }

    // The host's file-opened and did-open events.
    void OpenEvents(Document doc) const
    {
        Events().fileOpened(Events().clientData, doc, sandbox::ObjectOf(doc).path.c_str());
        Events().didOpen(Events().clientData, doc);
    }

    Document OpenTracked(const std::wstring& path, const std::string& docId = "doc",
                         const std::string& versionId = "v1")
    {
        const Document doc = host.AddTrackedDocument(path, domainText, docId, versionId);
        OpenEvents(doc);
        return doc;
    }

    // Takes the operations out of the queue, which no thread drains here.
    static std::vector<OperationInfo> TakeQueued()
    {
        std::vector<OperationInfo> taken;
        const std::scoped_lock lock(g_pDataStorage->queueLock);
        for (const OperationRecord& record : g_pDataStorage->operationQueue)
            taken.push_back(record.info);
        g_pDataStorage->operationQueue.clear();
        return taken;
    }

    // The "data" member of each queued operation's JSON.
    static std::vector<Json::Value> TakeQueuedData()
    {
        std::vector<Json::Value> data;
        for (const OperationInfo& info : TakeQueued())
            data.push_back(ParseJson(OperationToJson(info))["data"]);
        return data;
    }

    TrackingHost host{editor.tables};
    const sandbox::LocalServiceLibrary localServiceLibrary;
    sandbox::LocalServiceControl& localService = localServiceLibrary.Control();
    std::string token; // the signed-in user's
};

// "Type/Operator" of an operation's data.
inline std::string OperatorOf(const Json::Value& data)
{
    return data["operatorType"].asString() + "/" + data["operator"].asString();
}
