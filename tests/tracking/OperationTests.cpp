#include "base/TipReg.h"
#include "tests/tracking/TrackingTest.h"
#include "tracking/Operations.h"
#include "win/Module.h"

namespace
{
using Operations = TrackingTest;

OperationInfo UserOperation(std::string operands)
{
    return {
        .type = UserOperationType,
        .cAppID = L"app",
        .cDocID = L"d/cDocID/1",
        .cVersionID = L"d/cVersionID/2",
        .domain = L"d",
        .cUserID = "u\xE9",
        .startTime = L"2024-03-05 08:07:03",
        .docName = L"Zoë's plan.pdf",
        .docPath = L"C:\\docs\\Zoë's plan.pdf",
        .operatorType = L"ReadOnly",
        .operatorName = L"Open",
        .operands = std::move(operands),
    };
}

TEST(OperationJson, IsCompactSortedUtf8WithTheUserIdAsItsBytes)
{
    EXPECT_EQ(
        OperationToJson(UserOperation(R"({"Status":"1","DocSecurity":"4"})")),
        "{\"data\":{\"cAppID\":\"app\",\"cDocID\":\"d/cDocID/1\",\"cUserID\":\"u\xE9\",\"cVersionID\":\"d/cVersionID/"
        "2\","
        "\"docName\":\"Zo\xC3\xAB's plan.pdf\",\"docPath\":\"C:\\\\docs\\\\Zo\xC3\xAB's plan.pdf\",\"docURI\":\"\","
        "\"isCreview\":0,\"operands\":{\"DocSecurity\":\"4\",\"Status\":\"1\"},\"operator\":\"Open\","
        "\"operatorType\":\"ReadOnly\",\"reviewSessionID\":\"\",\"startTime\":\"2024-03-05 08:07:03\"},"
        "\"priority\":\"1\",\"type\":2}\n");
}

TEST(OperationJson, TakesOnlyAnObjectAsOperands)
{
    const auto operandsOf = [](const char* operands) {
        const std::string json = OperationToJson(UserOperation(operands));
        const size_t start = json.find("\"operands\":") + 11;
        return json.substr(start, json.find(",\"operator\"") - start);
    };
    EXPECT_EQ(operandsOf("{}"), "{}");
    EXPECT_EQ(operandsOf("/* a comment */ {\"a\":[1]}"), "{\"a\":[1]}");
    for (const char* notAnObject : {"", "[1]", "x", "null\n", "\"text\"", "{\"a\":"})
        EXPECT_EQ(operandsOf(notAnObject), "\"\"") << notAnObject;
}

TEST(OperationJson, IsWrittenOnlyForUserOperations)
{
    OperationInfo info = UserOperation("");
    info.type = -1;
    EXPECT_EQ(OperationToJson(info), "");
}

TEST(OperationJson, PriorityGoesByTheExactOperator)
{
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"Open", "1"},
        {L"Close", "1"},
        {L"open", "2"},
        {L"Close ", "2"},
        {L"SnapShot", "3"},
        {L"TurnPage", "3"},
        {L"SharedReviewTracker", "3"},
        {L"Search", "3"},
        {L"Print", "2"},
        {L"", "2"},
        {L"snapshot", "2"},
    };
    for (const auto& [operatorName, priority] : cases)
        EXPECT_EQ(GetOperatorPriority(operatorName), priority) << operatorName;
}

TEST_F(Operations, CreateNamesHowTheDocumentCameToBe)
{
    const Document doc = sandbox::AddDocument({L"C:\\new.pdf"});
    host.DetailsOf(doc).fileName = L"Zoë.docx";
    const std::pair<int, std::string> cases[] = {
        {1, "CreateFrom {\"Source\":\"1\"}"},
        {2, "CreateFrom {\"FileName\":\"Zo\xC3\xAB.docx\",\"Source\":\"2\"}"},
        {3, "CreateFrom {\"FileName\":\"Zo\xC3\xAB.docx\",\"Source\":\"3\"}"},
        {5, "CreateFrom {\"Source\":\"5\"}"},
        {6, "CreatePDFPortfolio \"\""},
        {9, "CreateFrom \"\""},
    };
    for (const auto& [kind, expected] : cases)
    {
        host.DetailsOf(doc).creationKind = kind;
        AddCreateOperation({.doc = doc, .tracked = true, .domain = domain});
        const std::vector<Json::Value> data = TakeQueuedData();
        ASSERT_EQ(data.size(), 1u) << kind;
        EXPECT_EQ(data[0]["operatorType"].asString(), "Create");
        EXPECT_EQ(data[0]["operator"].asString() + " " + WriteCompactJson(data[0]["operands"]), expected + "\n");
    }

    host.DetailsOf(doc).creationKind = 0;
    AddCreateOperation({.doc = doc, .tracked = true, .domain = domain});
    EXPECT_THAT(TakeQueued(), IsEmpty()) << "an opened document was not created";
}

using VersionNotices = TrackingTest;

TEST_F(VersionNotices, TellTheSizeAtTheHostsPathAndTheRecordedPath)
{
    const std::wstring current = GetExecutableFolder() + L"\\now.pdf", other = GetExecutableFolder() + L"\\other.pdf";
    PutFile(current, "12345");
    PutFile(other, "123");
    const Document doc = sandbox::AddDocument({current});
    theApp.SetDocRecord({.doc = doc,
                         .tracked = true,
                         .domain = domain,
                         .versionIdUrl = L"d/cVersionID/v",
                         .filePath = L"C:\\earlier.pdf"});

    EXPECT_TRUE(NotifyVersionSize(doc));
    EXPECT_TRUE(NotifyVersionSize(doc, other));
    EXPECT_TRUE(NotifyVersionPath(doc));
    theApp.SetDocRecord({.doc = doc, .tracked = true, .endPoint = L"server", .versionIdUrl = L"v"});
    EXPECT_TRUE(NotifyVersionSize(doc, L"C:\\missing.pdf"));
    EXPECT_THAT(
        localService.Calls("KLS_ModifyDocVersion"),
        ElementsAre(Call{domainText, token, "{\"cVersionID\":\"d/cVersionID/v\",\"docSize\":5}\n"},
                    Call{domainText, token, "{\"cVersionID\":\"d/cVersionID/v\",\"docSize\":3}\n"},
                    Call{domainText, token, "{\"cVersionID\":\"d/cVersionID/v\",\"docPath\":\"C:\\\\earlier.pdf\"}\n"},
                    Call{"server", "", "{\"cVersionID\":\"v\",\"docSize\":0}\n"}));

    localService.Fail("KLS_ModifyDocVersion");
    EXPECT_FALSE(NotifyVersionSize(doc));
    EXPECT_FALSE(NotifyVersionPath(doc));
}

TEST_F(VersionNotices, ASaveAfterAnUploadTellsTheNewSize)
{
    const DWORD on = 1;
    SetRegBytes(HKEY_CURRENT_USER, PluginKey, L"AutoConvertVeltra", REG_DWORD,
                {reinterpret_cast<const char*>(&on), sizeof(on)});
    CVeltraTipReg().Write(UserFlag::CanShowSignInDialog, 0); // no sign-in page before the registration
    const std::wstring path = GetExecutableFolder() + L"\\saved.pdf";
    PutFile(path, "1234567");
    const Document doc = sandbox::AddDocument({path});
    OpenEvents(doc);
    Events().willSave(Events().clientData, doc, 0, path.c_str());
    Events().didSave(Events().clientData, doc);
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    ASSERT_EQ(record.uploadResult, UploadResult::Uploaded);
    EXPECT_THAT(
        localService.Calls("KLS_ModifyDocVersion"),
        ElementsAre(Call{domainText, token,
                         "{\"cVersionID\":\"" + WideToUtf8String(record.versionIdUrl) + "\",\"docSize\":7}\n"}));

    Events().didSave(Events().clientData, doc);
    EXPECT_EQ(localService.Calls("KLS_ModifyDocVersion").size(), 2u) << "each save of the registered version";
}

// A notice that the local service refuses while its link is down is lost, as a failed call is: the save stands, and
// only the next save, once the link is up again, tells the size.
TEST_F(VersionNotices, ASaveWhileTheLinkIsDownTellsNoSizeAndNothingIsResentLater)
{
    const DWORD on = 1;
    SetRegBytes(HKEY_CURRENT_USER, PluginKey, L"AutoConvertVeltra", REG_DWORD,
                {reinterpret_cast<const char*>(&on), sizeof(on)});
    CVeltraTipReg().Write(UserFlag::CanShowSignInDialog, 0);
    const std::wstring path = GetExecutableFolder() + L"\\unlinked.pdf";
    PutFile(path, "1234567");
    const Document doc = sandbox::AddDocument({path});
    OpenEvents(doc);
    Events().willSave(Events().clientData, doc, 0, path.c_str());
    localService.SetState(sandbox::LocalServiceControl::State::Stopped);
    Events().didSave(Events().clientData, doc);
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    ASSERT_EQ(record.uploadResult, UploadResult::Uploaded) << "the registration does not go through the link";
    ASSERT_THAT(localService.Calls("KLS_ModifyDocVersion"), testing::SizeIs(1)) << "asked, and refused";
    EXPECT_FALSE(NotifyVersionSize(doc, path));

    localService.SetState(sandbox::LocalServiceControl::State::Running);
    localServiceLibrary.Link();
    PutFile(path, "123456789");
    Events().didSave(Events().clientData, doc);
    const std::string sizeOf9 = "{\"cVersionID\":\"" + WideToUtf8String(record.versionIdUrl) + "\",\"docSize\":9}\n";
    EXPECT_THAT(localService.Calls("KLS_ModifyDocVersion"), testing::SizeIs(3));
    EXPECT_EQ(localService.Calls("KLS_ModifyDocVersion").back(), (Call{domainText, token, sizeOf9}));
}
} // namespace
