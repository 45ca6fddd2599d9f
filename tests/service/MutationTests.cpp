// Damaged answers of the service and a damaged cache of its answers, fed to their readers in the loaded plug-in.
#include "base/DataPaths.h"
#include "base/Files.h"
#include "base/Json.h"
#include "service/AppRegistration.h"
#include "service/CollectStrategy.h"
#include "service/VTLServerManager.h"
#include "tests/support/Mutations.h"
#include "tests/support/ServiceTest.h"
#include "tracking/DomainAccess.h"

namespace
{
class ServiceMutations : public ServiceTest
{
protected:
    std::string SignedAnswer() const
    {
        Json::Value reply;
        reply["appId"] = "app";
        reply["appCheck"] = library.Sign("app");
        reply["deviceId"] = "device";
        reply["deviceCheck"] = library.Sign("device");
        return WriteCompactJson(reply);
    }

    std::wstring Ensure(bool mayQueue)
    {
        SetDomainAppId(domain, L"");
        EnsureAppId(domain, mayQueue);
        FinishJobs();
        return GetDomainAppId(domain);
    }
};

// What survives of a signed answer is the signed id or nothing, whether it came from the server or from the cache.
TEST_F(ServiceMutations, ADamagedRegistrationAnswerOrCacheGivesTheSignedIdOrNone)
{
    mutations::Mutator answers(SignedAnswer());
    for (const std::string& text : answers.Take(150))
    {
        DeleteFileW(GetAppIdFilePath().c_str());
        library.Answer("LoadcAppID", text);
        EXPECT_THAT(Ensure(true), testing::AnyOf(L"", L"app")) << text;
    }

    library.Answer("LoadcAppID", SignedAnswer());
    ASSERT_EQ(Ensure(true), L"app");
    const std::string cache = ReadWholeFile(GetAppIdFilePath()).value_or("");
    mutations::Mutator files(cache);
    for (const std::string& text : files.Take(150))
    {
        PutFile(GetAppIdFilePath(), text);
        EXPECT_THAT(Ensure(false), testing::AnyOf(L"", L"app")) << text;
    }
}

TEST_F(ServiceMutations, ADamagedPermissionAnswerOrCollectStrategyReadsWithoutFault)
{
    records.Set(domain, {.cAppID = L"app", .usertoken = SignInAtTheService()});
    ASSERT_TRUE(CVTLServerManager::UploadcDocVersionInfo(domain, R"({"cDocID": "d", "cVersionID": "v"})"));
    const Document doc = sandbox::AddDocument({L"C:\\a.pdf"});
    theApp.SetDocRecord({.doc = doc, .docIdUrl = L"d", .endPoint = domain});

    mutations::Mutator permissions(R"({"newVersion":"1","review":"0"})");
    for (const std::string& text : permissions.Take(200))
    {
        library.Answer("GetAppeDocPermission", text);
        static_cast<void>(CVTLServerManager::GetAppeDocPermission(doc, "0"));
        static_cast<void>(CVTLServerManager::GetAppeDocPermission(doc, "1"));
    }

    mutations::Mutator strategies(R"({"ReadOnly":["TurnPage","Zoom"],"Edit":["AddText"],"Print":[]})");
    for (const std::string& text : strategies.Take(300))
        static_cast<void>(ParseCollectStrategy(text));
}
} // namespace
