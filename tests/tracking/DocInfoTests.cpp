#include "base/DateTime.h"
#include "core/PluginInterface.h"
#include "tests/support/MockDocEventHandler.h"
#include "tests/tracking/TrackingTest.h"
#include "tracking/DocInfo.h"

#include <tuple>

namespace
{
using testing::_;

class DocInfo : public TrackingTest
{
protected:
    Document AddDocument(const std::wstring& path, const sandbox::InfoTexts& info = {})
    {
        return sandbox::AddDocument({path}, info);
    }

    // A document that a registration has just given new ids.
    TrackedDocRecord Registered(Document doc) const
    {
        return {
            .doc = doc,
            .tracked = true,
            .signInState = 1,
            .registrationFlag = true,
            .cAppID = L"app",
            .docIdUrl = domain + L"/cDocID/new",
            .domain = domain,
            .versionIdUrl = domain + L"/cVersionID/v2",
            .userId = UserId,
            .prevDocIdUrl = domain + L"/cDocID/old",
            .prevVersionIdUrl = domain + L"/cVersionID/v1",
            .filePath = L"C:\\old\\before.pdf",
            .fileName = L"before.pdf",
        };
    }

    testing::NiceMock<MockHandler> handler;
};

TEST(DocInfoJson, HasAllFifteenMembersInSortedOrder)
{
    EXPECT_EQ(
        DocInfoToJson({.cAppID = L"app",
                       .cDocID = L"d/cDocID/1",
                       .cUserID = "u\xE9",
                       .docName = L"Zoë.pdf",
                       .docSize = 12,
                       .docPageCount = 3}),
        "{\"cAppID\":\"app\",\"cDocID\":\"d/cDocID/1\",\"cUserID\":\"u\xE9\",\"cVersionID\":\"\",\"createTime\":\"\","
        "\"docName\":\"Zo\xC3\xAB.pdf\",\"docPageCount\":3,\"docPath\":\"\",\"docSize\":12,\"docURI\":\"\","
        "\"modifiedTime\":\"\",\"originalAuthor\":\"\",\"originalFilename\":\"\",\"parentID\":\"\","
        "\"versionParentID\":\"\"}\n");
}

TEST_F(DocInfo, ARegistrationSendsItsParentAndTheVersionAtTheTargetPath)
{
    const Document doc =
        AddDocument(L"C:\\old\\before.pdf", {{"CreationDate", L"D:20240305080703+01'00'"}, {"Author", L"Zoë"}});
    TrackedDocRecord record = Registered(doc);
    OperationInfo info;
    FillDocRecord(record, info, L"C:\\new\\after.pdf");

    EXPECT_EQ(record.filePath, L"C:\\new\\after.pdf");
    EXPECT_EQ(record.fileName, L"after.pdf");
    EXPECT_EQ(info.doc, doc);
    EXPECT_EQ(info.domain, domain);
    EXPECT_FALSE(info.pathFromHandler);
    EXPECT_TRUE(info.userIdNeeded);
    EXPECT_EQ(info.type, -1);
    const Json::Value json = ParseJson(DocInfoToJson(info));
    EXPECT_EQ(json["parentID"], WideToUtf8String(domain + L"/cDocID/old"));
    EXPECT_EQ(json["cDocID"], WideToUtf8String(domain + L"/cDocID/new"));
    EXPECT_EQ(json["cVersionID"], WideToUtf8String(domain + L"/cVersionID/v2"));
    EXPECT_EQ(json["versionParentID"], WideToUtf8String(domain + L"/cVersionID/v1"));
    EXPECT_EQ(json["docPath"], "C:\\new\\after.pdf");
    EXPECT_EQ(json["docName"], "after.pdf");
    EXPECT_EQ(json["originalFilename"], "before.pdf");
    EXPECT_EQ(json["originalAuthor"], "Zo\xC3\xAB");
    EXPECT_EQ(json["createTime"], "2024-03-05 08:07:03");
    EXPECT_EQ(json["cUserID"], UserId);
    EXPECT_EQ(json["docSize"], 0) << "the file is not written yet";
    EXPECT_EQ(json["docPageCount"], 1) << "a document without a view";

    host.DetailsOf(doc).pageCount = 4;
    record = Registered(doc);
    record.prevDocIdUrl.clear();
    FillDocRecord(record, info = {}, L"C:\\new\\after.pdf");
    EXPECT_EQ(info.docPageCount, 4);
    EXPECT_EQ(info.parentID, L"") << "a document that had no id";
}

TEST_F(DocInfo, WithoutARegistrationTheVersionGoesOnlyWhenTheStrategyAsksForIt)
{
    const Document doc = AddDocument(L"C:\\a.pdf");
    records.defaultCollectStrategy = {{L"ReadOnly", L"Open"}};
    TrackedDocRecord record = Registered(doc);
    record.registrationFlag = false;
    OperationInfo info;
    FillDocRecord(record, info, L"C:\\b.pdf");
    EXPECT_EQ(std::make_tuple(info.parentID, info.cVersionID, info.versionParentID, info.docPath, info.docSize,
                              info.docPageCount),
              std::make_tuple(L"", L"", L"", L"", 0, 0));

    records.Update(domain, [](DomainApiRecord& stored) {
        stored.collectStrategy = {{L"vTLCreate", L"SaveAutoCreateVersionID"}};
    });
    record = Registered(doc);
    record.registrationFlag = false;
    FillDocRecord(record, info = {}, L"C:\\b.pdf");
    EXPECT_EQ(info.parentID, L"");
    EXPECT_EQ(info.cVersionID, domain + L"/cVersionID/v2");
    EXPECT_EQ(info.docPageCount, 1);
}

TEST_F(DocInfo, APluginMayNameThePathAndARecordMayKeepItsOwn)
{
    theApp.m_pPluginInterface->Register(&handler);
    const Document doc = AddDocument(L"C:\\host\\current.pdf");
    EXPECT_CALL(handler, GetDocSavePath(doc, _)).WillOnce([](Document, WideString* path) {
        sandbox::ObjectOf(*path) = L"D:\\plugin\\named.pdf";
        return 1;
    });
    TrackedDocRecord record = Registered(doc);
    OperationInfo info;
    FillDocRecord(record, info, L"C:\\target.pdf");
    EXPECT_EQ(record.filePath, L"D:\\plugin\\named.pdf");
    EXPECT_EQ(info.docName, L"named.pdf");
    EXPECT_EQ(info.originalFilename, L"before.pdf");
    EXPECT_TRUE(info.pathFromHandler);

    record = Registered(doc);
    record.followSavePath = false;
    FillDocRecord(record, info = {}, L"C:\\target.pdf");
    EXPECT_TRUE(record.followSavePath) << "for the next registration";
    EXPECT_EQ(record.filePath, L"C:\\old\\before.pdf");
    EXPECT_EQ(info.originalFilename, L"current.pdf") << "the host's present path";
    EXPECT_EQ(info.docPath, L"C:\\old\\before.pdf");
}

TEST_F(DocInfo, ADocumentWithoutACreationDateWasCreatedNowInLocalTime)
{
    const std::wstring before = FormatDateTime(GetCurrentDateTime());
    TrackedDocRecord record = Registered(AddDocument(L"C:\\a.pdf"));
    OperationInfo info;
    FillDocRecord(record, info, L"C:\\a.pdf");
    const std::wstring after = FormatDateTime(GetCurrentDateTime());
    EXPECT_THAT(info.startTime, testing::AnyOf(before, after));
    EXPECT_NE(info.startTime.substr(0, 13), info.modifiedTime.substr(0, 13)) << "the modification is in UTC";
    EXPECT_EQ(info.originalAuthor, L"");
}

TEST_F(DocInfo, UploadIsTakenOverParkedOrSentToTheService)
{
    theApp.m_pPluginInterface->Register(&handler);
    const Document doc = AddDocument(L"C:\\a.pdf");
    TrackedDocRecord record = Registered(doc);
    OperationInfo info;
    FillDocRecord(record, info, L"C:\\a.pdf");
    const std::string json = DocInfoToJson(info);

    struct Case
    {
        const char* name;
        SaveMode saveMode;
        const wchar_t* securityMethod;
        bool handlerTakes;
        UploadResult result;
    };
    const Case cases[] = {
        {"a rights-managed clone is parked", SaveMode::Clone, L"Veltra DRM Encryption", false, UploadResult::Parked},
        {"a handler takes even that", SaveMode::Clone, L"Veltra DRM Encryption", true, UploadResult::TakenOver},
        {"another clone goes", SaveMode::Clone, L"Password Encryption", false, UploadResult::Uploaded},
        {"a converted one goes", SaveMode::Convert, L"Veltra DRM Encryption", false, UploadResult::Uploaded},
        {"the method is exact", SaveMode::Clone, L"veltra DRM Encryption", false, UploadResult::Uploaded},
    };
    for (const Case& test : cases)
    {
        g_pDataStorage->parkedDocInfo.clear();
        const size_t uploads = library.Calls("UploadcDocVersionInfo").size();
        std::string offered;
        EXPECT_CALL(handler, OnUploadDocInfo(doc, _, 0)).WillOnce([&](Document, ByteString text, int) {
            offered = sandbox::ObjectOf(text);
            return test.handlerTakes;
        });
        record.saveMode = test.saveMode;
        record.securityMethod = test.securityMethod;

        EXPECT_EQ(UploadCDocInfo(info, record), test.result) << test.name;
        EXPECT_EQ(offered, json) << test.name;
        EXPECT_EQ(g_pDataStorage->parkedDocInfo, test.result == UploadResult::Parked ? json : "") << test.name;
        EXPECT_EQ(library.Calls("UploadcDocVersionInfo").size() - uploads, test.result == UploadResult::Uploaded)
            << test.name;
    }
}

TEST_F(DocInfo, TheUploadLogsItsOutcomeWithTheJson)
{
    OperationInfo info;
    TrackedDocRecord record = Registered(AddDocument(L"C:\\a.pdf"));
    FillDocRecord(record, info, L"C:\\a.pdf");
    const std::string json = DocInfoToJson(info);

    EXPECT_THAT(TraceOf([&] { EXPECT_EQ(UploadCDocInfo(info, record), UploadResult::Uploaded); }),
                Contains("UploadCDocInfo Success:: " + json.substr(0, json.size() - 1)));
    library.Fail("UploadcDocVersionInfo");
    EXPECT_THAT(TraceOf([&] { EXPECT_EQ(UploadCDocInfo(info, record), UploadResult::None); }),
                Contains("UploadCDocInfo Failed:: 0" + json.substr(0, json.size() - 1)));
}
} // namespace
