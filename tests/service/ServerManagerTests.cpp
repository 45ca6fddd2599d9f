#include "base/HostStrings.h"
#include "base/TipReg.h"
#include "service/MethodManager.h"
#include "service/VTLServerManager.h"
#include "service/VeltraServerManager.h"
#include "tests/support/ServiceTest.h"

namespace
{
class Servers : public ServiceTest
{
protected:
    // An open document that the service knows, with a signed-in user. Its domain is only that of its end point.
    Document OpenRegisteredDocument()
    {
        token = SignInAtTheService();
        records.Set(domain, {.cAppID = L"app", .usertoken = token});
        EXPECT_TRUE(
            CVTLServerManager::UploadcDocVersionInfo(domain, R"({"cDocID": "d", "cVersionID": "v", "cUserID": "u"})"));
        const Document doc = sandbox::AddDocument({L"C:\\a.pdf"});
        theApp.SetDocRecord({.doc = doc, .docIdUrl = L"d", .endPoint = domain});
        return doc;
    }

    bool Permits(Document doc, const char* kind)
    {
        return VeltraGetAppDocPermission(PublishedTable(), doc, CHostByteString(kind).Get());
    }

    std::string token;
};

TEST_F(Servers, PageAddressesComeByDomainAndByHostWithTheirLogLines)
{
    const std::string byDomain = "CVeltraServerManager::GetWebServiceURLByDomain";
    EXPECT_THAT(
        TraceOf([&] {
            EXPECT_EQ(CVeltraServerManager::GetWebServiceURLByDomain(domain, PageKey::SignIn),
                      domain + L"/sign-in?w=560&h=355");
        }),
        ElementsAre(byDomain, byDomain + " FindVTLServerByDomain Domain=[" + domainText + "]",
                    byDomain + " GetApiURL Key=[kvt_site_proceed], URL=[" + domainText + "/sign-in?w=560&h=355]"));

    const std::string byHost = "CVeltraServerManager::GetWebServiceURLByHost";
    EXPECT_THAT(
        TraceOf([] { EXPECT_FALSE(CVeltraServerManager::GetWebServiceURLByHost(L"http://x", PageKey::SignIn)); }),
        ElementsAre(byHost, byHost + " HostURL=[http://x]", byHost + " End: FindVTLServerByHost nullptr"));
    EXPECT_TRUE(CVeltraServerManager::GetWebServiceURLByHost(domain + L"/any", PageKey::SignIn));
    EXPECT_EQ(CVeltraServerManager::GetDomainByHost(domain + L"/any"), domain);
    EXPECT_EQ(CVeltraServerManager::GetDomainByHost(L"http://x"), L"");
}

TEST_F(Servers, PublishedEntriesLeaveTheCallersStringAloneOnlyOnFailure)
{
    OpenRegisteredDocument();
    CHostWideString url(L"old");
    CHostByteString owner("old");
    const auto ask = [&](const wchar_t* server, const char* key, const char* docId) {
        const int foundUrl = VeltraGetWebServiceURL(PublishedTable(), server, CHostByteString(key).Get(), url.Out());
        const int foundOwner = VeltraGetDocOwnerID(PublishedTable(), server, CHostByteString(docId).Get(), owner.Out());
        return std::tuple(foundUrl, url.Text(), foundOwner, owner.Text());
    };
    EXPECT_EQ(ask(domain.c_str(), "unknown", "unknown"), std::tuple(0, L"old"s, 0, "old"s));
    EXPECT_EQ(ask(nullptr, PageKey::Settings, "d"), std::tuple(0, L"old"s, 0, "old"s));
    EXPECT_EQ(ask(domain.c_str(), PageKey::Settings, "d"), std::tuple(1, domain + L"/settings?w=680&h=549", 1, "u"s));

    // A service that succeeds without a text answers with an empty one, not with what an earlier question left there.
    library.Answer("GetApiURL", std::nullopt);
    library.Answer("GetDocOwnerID", std::nullopt);
    EXPECT_EQ(ask(domain.c_str(), PageKey::Settings, "d"), std::tuple(1, L""s, 1, ""s));
}

TEST_F(Servers, TheRecordEndPointIsAskedForUntilThereIsOneAndThenKept)
{
    library.Answer("GetRecordHostFromGPO", std::nullopt);
    library.Fail("GetRecordHostFromConfig", 1);
    EXPECT_THAT(TraceOf([] { EXPECT_EQ(GetRecordEndPointText(), L""); }),
                ElementsAre(EndsWith(" GetRecordHostFromGPO"), EndsWith(" GetRecordHostFromGPO failed"),
                            EndsWith(" GetRecordHostFromConfig"), EndsWith(" End: GetRecordHostFromConfig failed")));
    EXPECT_EQ(GetRecordEndPointText(), domain);

    library.Answer("GetRecordHostFromGPO", "https://policy");
    editor.facts.edition = "Enterprise";
    EXPECT_EQ(GetRecordEndPointText(), domain);
    EXPECT_EQ(CMethodManager::GetRecordEndPoint(), L"https://policy");

    const Call standard{"Kelvane LumoraPDF", "9.0.1.1049", ""};
    EXPECT_THAT(library.Calls("GetRecordHostFromGPO"),
                ElementsAre(standard, standard, Call{"Kelvane Enterprise Reader", "9.0.1.1049", ""}));
}

TEST_F(Servers, TheUsersDefaultPermissionsGoToTheServiceAndComeBack)
{
    const Document doc = OpenRegisteredDocument();
    const auto send = [&] {
        VeltraSetAppDocPermission(PublishedTable(), domain.c_str(), CHostWideString(L"d").Get());
        return std::pair(Permits(doc, "0"), Permits(doc, "1"));
    };
    EXPECT_EQ(send(), std::pair(true, false));
    CVeltraTipReg().Write(UserFlag::AllowRegisterNewVersion, 0);
    CVeltraTipReg().Write(UserFlag::AllowStartReview, 1);
    EXPECT_EQ(send(), std::pair(false, true));

    EXPECT_EQ(library.Calls("SetAppDocPermission").at(0), (Call{token, "d", "1", "0"}));
    EXPECT_EQ(library.Calls("GetAppeDocPermission").at(0), (Call{token, "d"}));
    EXPECT_FALSE(Permits(doc, "2"));
    EXPECT_FALSE(Permits(sandbox::AddDocument({L"not listed"}), "1"));
}

TEST_F(Servers, ANewVersionIsAllowedUnlessForbiddenAndAReviewForbiddenUnlessAllowed)
{
    const Document doc = OpenRegisteredDocument();
    const std::tuple<const char*, bool, bool> cases[] = {
        {"{}", true, false},
        {R"({"newVersion": 0, "review": 1})", false, true},
        {R"({"newVersion": "false", "review": "true"})", true, false},
        {R"({"newVersion": ["0"], "review": ["1"]})", true, false},
        {"[]", false, false},
        {"<html>", false, false},
    };
    for (const auto& [json, newVersion, review] : cases)
    {
        library.Answer("GetAppeDocPermission", json);
        EXPECT_EQ(std::pair(Permits(doc, "0"), Permits(doc, "1")), std::pair(newVersion, review)) << json;
    }
}

TEST_F(Servers, TheOwnersEmailIsTheFirstAnswerOrElseTheSecond)
{
    const Document doc = OpenRegisteredDocument();
    EXPECT_EQ(GetDocOwnerEmail(doc), "sam@veltra.example");
    EXPECT_EQ(library.Calls("GetOwnerEmail").at(0), (Call{"app", "d"}));
    library.Answer("GetOwnerEmail", std::nullopt);
    EXPECT_EQ(GetDocOwnerEmail(doc), "other.sam@veltra.example");
}

TEST_F(Servers, EachMemberOfTheDocumentInformationGoesToItsField)
{
    EXPECT_FALSE(CVTLServerManager::UploadcDocVersionInfo(domain, "[]"));
    EXPECT_TRUE(CVTLServerManager::UploadcDocVersionInfo(domain, R"({
        "cAppID": "1", "cDocID": "2", "docName": "文", "createTime": "4", "modifiedTime": "5", "parentID": "6",
        "cUserID": "7", "originalAuthor": "8", "originalFilename": "9", "cVersionID": "11", "docPath": "12",
        "docURI": "", "versionParentID": "14", "docSize": 15, "docPageCount": "16 pages"})"));
    CVTLServerManager::UploadcDocVersionInfo(domain, R"({"cAppID": null, "docPath": {}, "docSize": []})");

    Call absent(14, "(null)");
    absent.resize(16, "0");
    EXPECT_THAT(library.Calls("UploadcDocVersionInfo"), ElementsAre(Call{"1", "2", "文", "4", "5", "6", "7", "8", "9",
                                                                         "(null)", "11", "12", "", "14", "15", "16"},
                                                                    absent));
}

TEST_F(Servers, EveryCallReportsAndLogsEachWayOfFailingAndNeverTheToken)
{
    const Document doc = OpenRegisteredDocument();
    using Manager = CVTLServerManager;
    const std::pair<std::string, std::function<bool()>> calls[] = {
        {"SetUserToken", [&] { return Manager::SetUserToken(domain, Utf8ToWideString(token)); }},
        {"GetAppeDocPermission", [&] { return Manager::GetAppeDocPermission(doc, "0"); }},
        {"GetDocOwnerID", [&] { return CVeltraServerManager::GetDocOwnerID(domain, "d").has_value(); }},
        {"GetOwnerEmail", [&] { return !GetDocOwnerEmail(doc).empty(); }},
        {"DeleteDocVersion", [&] { return Manager::DeleteDocVersion(domain, token, "v"); }},
        {"UploadcDocVersionInfo",
         [&] { return Manager::UploadcDocVersionInfo(domain, R"({"cDocID": "d", "cVersionID": "v"})"); }},
    };
    for (const auto& [operation, call] : calls)
    {
        SCOPED_TRACE(operation);
        for (const std::string& failing : {"KVT_GetVTLPlatform"s, "FindVTLServerByDomain"s, operation})
        {
            library.Fail(failing, 1);
            EXPECT_FALSE(call());
            if (failing == "SetUserToken")
                continue; // it logs no code
            const char* const outcome = failing == operation ? "ErrorCode=[7]" : "End: GetvTLServer nullptr";
            EXPECT_THAT(TraceLines().back(), AllOf(HasSubstr("::" + operation + " End: "), EndsWith(outcome)));
        }
        EXPECT_TRUE(call());
    }
    EXPECT_THAT(TraceLines(), Contains("CVTLServerManager::GetvTLServer End: VTLPlatform::GetInstance nullptr"));
    EXPECT_THAT(TraceLines(), Not(Contains(HasSubstr(token))));
}
} // namespace
