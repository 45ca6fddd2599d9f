#include "base/DataPaths.h"
#include "base/HostStrings.h"
#include "base/TipReg.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "sandbox/editor/DocumentActions.h"
#include "service/CloudLogin.h"
#include "tests/support/MockDocEventHandler.h"
#include "tests/support/PageRecorder.h"
#include "tests/tracking/TrackingTest.h"
#include "tracking/DocEventHandler.h"
#include "win/Module.h"
#include "win/Window.h"

#include <algorithm>
#include <stdexcept>

namespace
{
using testing::_;
using testing::Return;

class DocEvents : public TrackingTest
{
protected:
    // As the host closes it: the handle and the PDF's go after the event.
    static void Close(Document doc) { sandbox::CloseDocument(doc); }

    // The operands come as a string map that the host lends for the call.
    static void Operation(Document doc, const wchar_t* type, const wchar_t* name,
                          const std::optional<sandbox::StringMapEntries>& operands = std::nullopt)
    {
        sandbox::ReportOperation(doc, type, name, operands);
    }

    static std::string OperandsOf(const Json::Value& data) { return WriteCompactJson(data["operands"]); }

    std::string DocIdUrl(const std::string& id) const { return domainText + "/cDocID/" + id; }
    std::string VersionIdUrl(const std::string& id) const { return domainText + "/cVersionID/" + id; }

    void LinkLocalService()
    {
        records.Update(domain, [](DomainApiRecord& record) { record.lsState = LocalServiceState::Linked; });
    }
};

TEST_F(DocEvents, OpeningATrackedDocumentReportsOpenWithItsSecurity)
{
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"Password Encryption", R"({"DocSecurity":"1","Status":"1"})"},
        {L"Certificate Encryption", R"({"DocSecurity":"2","Status":"1"})"},
        {L"RMS Encryption", R"({"DocSecurity":"3","Status":"1"})"},
        {L"Veltra DRM Encryption", R"({"DocSecurity":"4","Status":"1"})"},
        {L"password encryption", R"({"Status":"1"})"},
        {L"Custom", R"({"Status":"1"})"},
        {L"", R"({"Status":"1"})"},
    };
    for (const auto& [method, operands] : cases)
    {
        const Document doc = host.AddTrackedDocument(L"C:\\docs\\a.pdf", domainText, "doc", "v1");
        sandbox::ObjectOf(doc).securityHandler = method;
        OpenEvents(doc);

        const std::vector<Json::Value> data = TakeQueuedData();
        ASSERT_EQ(data.size(), 1u) << method;
        EXPECT_EQ(OperatorOf(data[0]), "ReadOnly/Open");
        EXPECT_EQ(OperandsOf(data[0]), operands + "\n"s) << method;
        EXPECT_EQ(data[0]["cDocID"], DocIdUrl("doc"));
        EXPECT_EQ(data[0]["cVersionID"], VersionIdUrl("v1"));
        EXPECT_EQ(data[0]["cUserID"], UserId);
        EXPECT_EQ(data[0]["cAppID"], "app");
        EXPECT_EQ(data[0]["docPath"], "C:\\docs\\a.pdf");
        EXPECT_EQ(data[0]["docName"], "a.pdf");

        const TrackedDocRecord record = theApp.GetDocRecord(doc);
        EXPECT_EQ(record.securityMethod, method);
        EXPECT_EQ(record.signInState, 1);
        EXPECT_EQ(record.endPoint, domain);
        EXPECT_THAT(record.openTime, Not(IsEmpty()));
    }
}

TEST_F(DocEvents, AnUntrackedDocumentKeepsARecordAndReportsNothing)
{
    const Document doc = sandbox::AddDocument({L"C:\\docs\\plain.pdf"});
    OpenEvents(doc);
    EXPECT_THAT(TakeQueued(), IsEmpty());
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    EXPECT_FALSE(record.tracked);
    EXPECT_EQ(record.fileName, L"plain.pdf");
    ASSERT_EQ(theApp.m_openDocs.size(), 1u);

    Operation(doc, L"ReadOnly", L"Open");
    EXPECT_THAT(TakeQueued(), IsEmpty()) << "its file carries no ids either";
    Close(doc);
    EXPECT_THAT(theApp.m_openDocs, IsEmpty());
}

TEST_F(DocEvents, ADocumentThatForbidsPromptsStartsNothingButIsReported)
{
    records.Update(domain, [](DomainApiRecord& record) { record.initState = InitState::NotInitialised; });
    const Document doc = host.AddTrackedDocument(L"C:\\a.pdf", domainText, "doc", "v1");
    host.DetailsOf(doc).allowsPrompts = false;
    OpenEvents(doc);

    EXPECT_EQ(records.Find(domain)->initState, InitState::NotInitialised) << "the service was not initialised";
    EXPECT_FALSE(theApp.GetDocRecord(doc).aboutPageAllowed);
    EXPECT_EQ(TakeQueued().size(), 1u);
}

TEST_F(DocEvents, AScreenReaderKeepsPagesFromOpeningByThemselves)
{
    const std::wstring copy = GetExecutableFolder() + L"\\nvdaHelperRemote.dll";
    ASSERT_TRUE(CopyFileW((GetExecutableFolder() + L"\\PartialLibrary.dll").c_str(), copy.c_str(), FALSE));
    const UniqueModule reader(LoadLibraryW(copy.c_str()));
    ASSERT_TRUE(reader);

    const Document doc = OpenTracked(L"C:\\a.pdf");
    EXPECT_FALSE(theApp.GetDocRecord(doc).aboutPageAllowed);
}

TEST_F(DocEvents, TheFirstTrackedDocumentOffersTheServicesPagesOnceInPlaceOfTheAboutPage)
{
    // A user who has chosen nothing yet.
    SetRegText(HKEY_CURRENT_USER, std::wstring(HostKey) + L"\\Preferences\\General", L"bCollectData", L"0");
    const PageDialogCloser closer;
    const Document first = OpenTracked(L"C:\\a.pdf");
    EXPECT_THAT(closer.Captions(), ElementsAre(editor.facts.title, editor.facts.title)) << "sign-in and settings";
    EXPECT_FALSE(theApp.GetDocRecord(first).aboutPageAllowed);

    const Document second = OpenTracked(L"C:\\b.pdf");
    EXPECT_EQ(closer.Captions().size(), 2u);
    EXPECT_TRUE(theApp.GetDocRecord(second).aboutPageAllowed);
}

TEST_F(DocEvents, ADocumentWithoutADomainGoesToTheRecordEndPoint)
{
    library.Answer("GetRecordHostFromGPO", "records.example");
    records.Set(L"records.example", {.cAppID = L"end point app", .initState = InitState::Failed});
    const Document doc = host.AddTrackedDocument(L"C:\\a.pdf", "", "doc", "v1");
    OpenEvents(doc);

    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    EXPECT_EQ(record.docIdUrl, L"doc") << "the bare id without a domain";
    EXPECT_EQ(record.cAppID, L"end point app");
    const std::vector<OperationInfo> queued = TakeQueued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].domain, L"records.example");
}

TEST_F(DocEvents, CloseIsReportedUnderTheIdsTheDocumentOpenedWith)
{
    const Document doc = OpenTracked(L"C:\\docs\\a.pdf");
    const std::wstring openTime = theApp.GetDocRecord(doc).openTime;
    TakeQueued();
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.prevDocIdUrl = L"earlier/cDocID/1";
    record.cAppID.clear();
    theApp.SetDocRecord(record);

    Close(doc);
    const std::vector<Json::Value> data = TakeQueuedData();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(OperatorOf(data[0]), "ReadOnly/Close");
    EXPECT_EQ(OperandsOf(data[0]), R"({"OpenTime":")" + WideToUtf8String(openTime) + "\"}\n");
    EXPECT_EQ(data[0]["cDocID"], "earlier/cDocID/1");
    EXPECT_EQ(data[0]["cVersionID"], VersionIdUrl("v1")) << "no previous version id";
    EXPECT_EQ(data[0]["cAppID"], "app") << "asked for again";
    EXPECT_THAT(theApp.m_openDocs, IsEmpty());
}

TEST_F(DocEvents, ADocumentWithoutAFolderIsClosedSilently)
{
    const Document doc = OpenTracked(L"a.pdf");
    TakeQueued();
    Close(doc);
    EXPECT_THAT(TakeQueued(), IsEmpty());
    EXPECT_THAT(theApp.m_openDocs, IsEmpty());
}

TEST_F(DocEvents, TheUserAtClosingReplacesTheOneAtOpeningUnlessClaimedWith0)
{
    const struct
    {
        int claim;
        const char* userNow;
        const char* reported;
    } cases[] = {{-1, "", ""}, {-1, "other", "other"}, {0, "", UserId}, {0, "other", "other"}};
    for (const auto& test : cases)
    {
        records.Update(domain, [](DomainApiRecord& record) { record.userid = UserId; });
        const Document doc = OpenTracked(L"C:\\a.pdf");
        TakeQueued();
        TrackedDocRecord record = theApp.GetDocRecord(doc);
        record.claim = test.claim;
        theApp.SetDocRecord(record);
        records.Update(domain, [&](DomainApiRecord& stored) { stored.userid = test.userNow; });

        Close(doc);
        const std::vector<Json::Value> data = TakeQueuedData();
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(data[0]["cUserID"], test.reported) << test.claim << " " << test.userNow;
    }
}

TEST_F(DocEvents, TheNoticeSubscriptionLastsWhileTheSameIdsAreOpen)
{
    LinkLocalService();
    const Document first = OpenTracked(L"C:\\a.pdf"), second = OpenTracked(L"C:\\copy\\a.pdf");
    const Call subscription{domainText, token, DocIdUrl("doc"), VersionIdUrl("v1")};
    EXPECT_THAT(localService.Calls("KLS_AddUpdateNotificationDoc"), ElementsAre(subscription, subscription));

    Close(first);
    EXPECT_THAT(localService.Calls("KLS_DelUpdateNotificationDoc"), IsEmpty()) << "the same ids are still open";
    Close(second);
    EXPECT_THAT(localService.Calls("KLS_DelUpdateNotificationDoc"), ElementsAre(subscription));

    localService.Fail("KLS_AddUpdateNotificationDoc");
    localService.Fail("KLS_DelUpdateNotificationDoc");
    Close(OpenTracked(L"C:\\b.pdf", "other"));
    const std::string user = "userid:"s + UserId + ",docid:";
    EXPECT_THAT(TraceLines(), AllOf(Contains("AddUpdateNotificationDoc SUCCESS " + user + DocIdUrl("doc")),
                                    Contains("DelUpdateNotificationDoc SUCCESS " + user + DocIdUrl("doc")),
                                    Contains("AddUpdateNotificationDoc FAILED " + user + DocIdUrl("other")),
                                    Contains("DelUpdateNotificationDoc FAILED " + user + DocIdUrl("other"))));
    for (const std::string& line : TraceLines())
        EXPECT_THAT(line, Not(HasSubstr(token)));
}

TEST_F(DocEvents, NoSubscriptionWithoutALinkedLocalServiceOrAUser)
{
    const Document linkless = OpenTracked(L"C:\\a.pdf");
    LinkLocalService();
    records.Update(domain, [](DomainApiRecord& record) { record.userid.clear(); });
    const Document userless = OpenTracked(L"C:\\b.pdf", "other");
    Close(linkless);
    Close(userless);
    EXPECT_THAT(localService.Calls("KLS_AddUpdateNotificationDoc"), IsEmpty());
    EXPECT_THAT(localService.Calls("KLS_DelUpdateNotificationDoc"), IsEmpty());
}

TEST_F(DocEvents, TheHostsOperationsCarryItsMapAsOperands)
{
    const Document doc = OpenTracked(L"C:\\a.pdf");
    TakeQueued();
    Operation(doc, L"Edit", L"AddText",
              sandbox::StringMapEntries{{L"Page", "3"}, {L"Zoë", std::nullopt}, {L"Text", "\xC3\xA9t\xC3\xA9"}});
    Operation(doc, L"Edit", L"Empty", sandbox::StringMapEntries{});
    Operation(doc, L"Print", L"Print");

    const std::vector<Json::Value> data = TakeQueuedData();
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(OperatorOf(data[0]), "Edit/AddText");
    EXPECT_EQ(OperandsOf(data[0]), "{\"Page\":\"3\",\"Text\":\"\xC3\xA9t\xC3\xA9\",\"Zo\xC3\xAB\":\"\"}\n");
    EXPECT_EQ(OperandsOf(data[1]), "\"\"\n") << "the map's null is no object";
    EXPECT_EQ(OperandsOf(data[2]), "\"\"\n");
    EXPECT_EQ(data[2]["cUserID"], UserId);
}

TEST_F(DocEvents, OpeningAWrappedFileReadsTheIdsInsideIt)
{
    const std::string inner = TrackingHost::PdfText({"status 4", "filter KelvaneRMSV2", "ids d doc v1", "%%EOF"});
    const std::wstring path = GetLogFolder() + L"wrapped.pdf";
    PutFile(path, inner + TrackingHost::PdfText({"wrapper MicrosoftIRMServices " + std::to_string(inner.size())}));
    const Document doc = sandbox::AddDocument({path});
    OpenEvents(doc);
    ASSERT_FALSE(theApp.GetDocRecord(doc).tracked) << "the host shows the wrapper";

    Operation(doc, L"Edit", L"Open");
    EXPECT_THAT(TakeQueued(), IsEmpty()) << "only the open makes the file be read";
    Operation(doc, L"readonly", L"OPEN");
    const std::vector<OperationInfo> queued = TakeQueued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].cDocID, L"d/cDocID/doc");
    EXPECT_TRUE(theApp.GetDocRecord(doc).tracked);
}

TEST_F(DocEvents, EveryHandlerIgnoresANullDocumentAndSurvivesAFailingHost)
{
    Events().fileOpened(Events().clientData, nullptr, L"C:\\a.pdf");
    Events().didOpen(Events().clientData, nullptr);
    Events().operation(Events().clientData, nullptr, L"ReadOnly", L"Open", nullptr);
    Events().willClose(Events().clientData, nullptr);
    Events().willSave(Events().clientData, nullptr, 0, L"C:\\a.pdf");
    Events().didSave(Events().clientData, nullptr);
    Events().refresh(Events().clientData, nullptr);
    Events().didRender(Events().clientData, nullptr);
    EXPECT_THAT(theApp.m_openDocs, IsEmpty());

    editor.tables.Serve(HostDocGetPdfDocument, [](Document) -> PdfDocument { throw std::runtime_error("gone"); });
    Events().didOpen(Events().clientData, sandbox::AddDocument({L"C:\\a.pdf"}));
}

class DocRegistration : public DocEvents
{
protected:
    void SetUp() override
    {
        DocEvents::SetUp();
        SetAutoConvert(true);
        // These users have turned down the sign-in page that a registration offers.
        CVeltraTipReg().Write(UserFlag::CanShowSignInDialog, 0);
    }

    static void SetAutoConvert(bool on)
    {
        const DWORD value = on;
        SetRegBytes(HKEY_CURRENT_USER, PluginKey, L"AutoConvertVeltra", REG_DWORD,
                    {reinterpret_cast<const char*>(&value), sizeof(value)});
    }

    // The host's events around a save to the document's own path.
    void Save(Document doc, const std::wstring& target = {}) const
    {
        const std::wstring path = target.empty() ? sandbox::ObjectOf(doc).path : target;
        Events().willSave(Events().clientData, doc, 0, path.c_str());
        sandbox::ObjectOf(doc).path = path;
        Events().didSave(Events().clientData, doc);
    }

    Document OpenUntracked(const std::wstring& path) const
    {
        const Document doc = sandbox::AddDocument({path});
        OpenEvents(doc);
        return doc;
    }

    size_t Uploads() { return library.Calls("UploadcDocVersionInfo").size(); }

    static bool IsNewId(const std::string& id)
    {
        return id.size() == 38 && id.front() == '{' && id.back() == '}' &&
               id.find_first_not_of("{}-0123456789ABCDEF") == std::string::npos;
    }
};

TEST_F(DocRegistration, AnUnchangedDocumentIsSavedAsItIs)
{
    const Document doc = OpenUntracked(L"C:\\a.pdf");
    host.DetailsOf(doc).changed = false;
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.registrationFlag = true;
    record.uploadResult = UploadResult::Uploaded;
    theApp.SetDocRecord(record);

    Events().willSave(Events().clientData, doc, 0, L"C:\\a.pdf");
    record = theApp.GetDocRecord(doc);
    EXPECT_FALSE(record.tracked);
    EXPECT_FALSE(record.registrationFlag);
    EXPECT_FALSE(record.saved);
    EXPECT_EQ(record.uploadResult, UploadResult::None);
    EXPECT_EQ(Uploads(), 0u);
    EXPECT_FALSE(host.StoreOf(doc).tracked);
}

TEST_F(DocRegistration, AChangedDocumentIsConvertedWhenTheUserWantsThat)
{
    const Document doc = OpenUntracked(L"C:\\docs\\a.pdf");
    host.DetailsOf(doc).creationKind = 1;
    Save(doc);

    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    EXPECT_TRUE(record.tracked);
    EXPECT_TRUE(IsNewId(WideToUtf8String(record.docId))) << record.docId;
    EXPECT_TRUE(IsNewId(WideToUtf8String(record.versionId))) << record.versionId;
    EXPECT_NE(record.docId, record.versionId);
    EXPECT_EQ(record.docIdUrl, domain + L"/cDocID/" + record.docId);
    EXPECT_EQ(record.versionIdUrl, domain + L"/cVersionID/" + record.versionId);
    EXPECT_EQ(record.ownerUserId, UserId);
    EXPECT_EQ(record.uploadResult, UploadResult::Uploaded);
    EXPECT_TRUE(record.saved);
    EXPECT_EQ(record.saveMode, SaveMode::Plain);
    EXPECT_EQ(Uploads(), 1u);

    const TrackingHost::Store& store = host.StoreOf(doc);
    EXPECT_EQ(store.domain, domainText);
    EXPECT_EQ(store.docId, WideToUtf8String(record.docId));
    EXPECT_EQ(store.versionId, WideToUtf8String(record.versionId));
    EXPECT_EQ(store.commits, 1);
    EXPECT_FALSE(store.markedNew) << "a conversion in place";

    const std::vector<Json::Value> data = TakeQueuedData();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(OperatorOf(data[0]), "Create/CreateFrom");
    EXPECT_EQ(data[0]["cDocID"], WideToUtf8String(record.docIdUrl));
}

TEST_F(DocRegistration, WithoutAutomaticConversionANewDocumentStaysUntracked)
{
    SetAutoConvert(false);
    const Document doc = OpenUntracked(L"C:\\a.pdf");
    Save(doc);
    EXPECT_FALSE(theApp.GetDocRecord(doc).tracked);
    EXPECT_EQ(Uploads(), 0u);
    EXPECT_FALSE(host.StoreOf(doc).tracked);

    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.saveMode = SaveMode::Convert;
    theApp.SetDocRecord(record);
    Save(doc);
    EXPECT_TRUE(theApp.GetDocRecord(doc).tracked) << "the convert command asks for it";
}

TEST_F(DocRegistration, AFailedUploadLeavesNoIds)
{
    library.Fail("UploadcDocVersionInfo");
    const Document doc = OpenUntracked(L"C:\\a.pdf");
    host.DetailsOf(doc).creationKind = 1;
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.saveMode = SaveMode::Convert;
    theApp.SetDocRecord(record);
    Save(doc);

    record = theApp.GetDocRecord(doc);
    EXPECT_FALSE(record.tracked);
    EXPECT_EQ(record.docIdUrl, L"");
    EXPECT_EQ(record.saveMode, SaveMode::Plain);
    EXPECT_FALSE(host.StoreOf(doc).tracked);
    EXPECT_THAT(TakeQueued(), IsEmpty());
}

TEST_F(DocRegistration, AUserWhoConvertsIsOfferedToSignInBeforeTheRegistration)
{
    CVeltraTipReg().Write(UserFlag::CanShowSignInDialog, 1);
    const Document doc = OpenUntracked(L"C:\\a.pdf");
    {
        const PageDialogCloser closer;
        Save(doc);
        EXPECT_THAT(closer.Captions(), ElementsAre(editor.facts.title));
    }
    EXPECT_EQ(CGlobalHandler::GetInstance().m_strLoginType, "HasvTLSetting");
    EXPECT_TRUE(theApp.GetDocRecord(doc).tracked) << "the registration goes on";

    // Nor is a tracked document's user asked again.
    const PageDialogCloser closer;
    Save(doc);
    EXPECT_THAT(closer.Captions(), IsEmpty());
}

TEST_F(DocRegistration, NobodySignedInMeansNoRegistration)
{
    records.Update(domain, [](DomainApiRecord& record) { record.userid.clear(); });
    const Document doc = OpenUntracked(L"C:\\a.pdf");
    Save(doc);
    const TrackedDocRecord record = theApp.GetDocRecord(doc);
    EXPECT_FALSE(record.tracked);
    EXPECT_EQ(record.signInState, CCloudLogin::GetLoginState(domain));
    EXPECT_EQ(Uploads(), 0u);
}

TEST_F(DocRegistration, ACloneBecomesANewDocumentWithTheSourceAsParent)
{
    const Document doc = OpenTracked(L"C:\\a.pdf");
    TakeQueued();
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    record.saveMode = SaveMode::Clone;
    theApp.SetDocRecord(record);
    Save(doc, L"C:\\a_cloned.pdf");

    record = theApp.GetDocRecord(doc);
    EXPECT_EQ(record.prevDocIdUrl, Utf8ToWideString(DocIdUrl("doc")));
    EXPECT_EQ(record.prevVersionIdUrl, L"");
    EXPECT_TRUE(IsNewId(WideToUtf8String(record.docId)));
    EXPECT_EQ(record.filePath, L"C:\\a_cloned.pdf");
    EXPECT_TRUE(host.StoreOf(doc).markedNew);
    EXPECT_EQ(host.StoreOf(doc).docId, WideToUtf8String(record.docId));
}

TEST_F(DocRegistration, AnotherPluginsDocumentIdIsTakenAsItStands)
{
    const std::pair<std::string, std::wstring> cases[] = {{"srv/cDocID/x/y", L"y"}, {"no-slash", L"doc"}};
    for (const auto& [url, docId] : cases)
    {
        const Document doc = OpenTracked(L"C:\\a.pdf");
        VeltraSetDocIdFromURL(PublishedTable(), doc, CHostByteString(url).Get(), 1);
        ASSERT_EQ(theApp.GetDocRecord(doc).pendingDocIdUrl, Utf8ToWideString(url));
        Save(doc);

        const TrackedDocRecord record = theApp.GetDocRecord(doc);
        EXPECT_EQ(record.docIdUrl, Utf8ToWideString(url));
        EXPECT_EQ(record.docId, docId);
        EXPECT_EQ(record.pendingDocIdUrl, L"");
        EXPECT_EQ(record.prevDocIdUrl, Utf8ToWideString(DocIdUrl("doc")));
        Close(doc);
    }
}

TEST_F(DocRegistration, ATrackedDocumentKeepsItsIdsAndARegisteredOneItsPath)
{
    const Document doc = OpenTracked(L"C:\\a.pdf");
    Save(doc);
    TrackedDocRecord record = theApp.GetDocRecord(doc);
    EXPECT_EQ(record.docIdUrl, Utf8ToWideString(DocIdUrl("doc")));
    EXPECT_EQ(record.versionIdUrl, Utf8ToWideString(VersionIdUrl("v1")));
    EXPECT_EQ(Uploads(), 0u);

    Save(doc, L"C:\\moved.pdf");
    EXPECT_EQ(theApp.GetDocRecord(doc).filePath, L"C:\\moved.pdf") << "a plain save follows the host";

    record = theApp.GetDocRecord(doc);
    record.saveMode = SaveMode::Clone;
    theApp.SetDocRecord(record);
    Save(doc, L"C:\\clone.pdf");
    sandbox::ObjectOf(doc).path = L"C:\\elsewhere.pdf";
    Events().didSave(Events().clientData, doc);
    EXPECT_EQ(theApp.GetDocRecord(doc).filePath, L"C:\\clone.pdf") << "the registration's path stays";
}

// The size that follows a registered save is that of the file that the host wrote: at the host's path of the document,
// also where another plug-in named a path of its own, which need not be a local file; or the copy's, where a command
// registered the copy that it wrote beside the document.
TEST_F(DocRegistration, TheSizeAfterTheSaveIsThatOfTheWrittenFile)
{
    const std::wstring source = GetExecutableFolder() + L"\\a.pdf", copy = GetExecutableFolder() + L"\\a.vtl";
    PutFile(source, "12345");
    PutFile(copy, "123");
    testing::NiceMock<MockHandler> handler;
    theApp.m_pPluginInterface->Register(&handler);
    const struct
    {
        bool namedByPlugin;
        const std::wstring* written;
        int size;
    } cases[] = {{true, &source, 5}, {false, &copy, 3}};
    for (const auto& [namedByPlugin, written, size] : cases)
    {
        SCOPED_TRACE(namedByPlugin ? "named by a plug-in" : "a command's copy");
        EXPECT_CALL(handler, GetDocSavePath).WillRepeatedly([named = namedByPlugin](Document, WideString* path) {
            sandbox::ObjectOf(*path) = L"\\\\store.example\\named.pdf";
            return named ? 1 : 0;
        });
        const Document doc = OpenUntracked(source);
        TrackedDocRecord record = theApp.GetDocRecord(doc);
        record.saveMode = SaveMode::Convert;
        if (!namedByPlugin)
            record.copyPath = copy;
        theApp.SetDocRecord(record);
        const size_t earlier = localService.Calls("KLS_ModifyDocVersion").size();

        Events().willSave(Events().clientData, doc, 0, written->c_str());
        Events().didSave(Events().clientData, doc);

        record = theApp.GetDocRecord(doc);
        ASSERT_EQ(record.uploadResult, UploadResult::Uploaded);
        const std::vector<Call> notices = localService.Calls("KLS_ModifyDocVersion");
        EXPECT_THAT(std::vector<Call>(notices.begin() + static_cast<std::ptrdiff_t>(earlier), notices.end()),
                    ElementsAre(ElementsAre(domainText, token,
                                            "{\"cVersionID\":\"" + WideToUtf8String(record.versionIdUrl) +
                                                "\",\"docSize\":" + std::to_string(size) + "}\n")));
        Close(doc);
    }
}

// Closes a document when the upload thread asks for it, while the user-interface thread pumps.
class DocumentCloser : public Window
{
public:
    DocumentCloser() { EXPECT_TRUE(Create({.className = L"DocumentCloser", .parent = HWND_MESSAGE})); }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return Window::OnMessage(message, wParam, lParam);
        const auto doc = reinterpret_cast<Document>(wParam);
        sandbox::CloseDocument(doc);
        SetEvent(reinterpret_cast<HANDLE>(lParam));
        return 0;
    }
};

TEST_F(DocRegistration, ADocumentThatClosesDuringItsUploadIsLeftAlone)
{
    testing::NiceMock<MockHandler> handler;
    theApp.m_pPluginInterface->Register(&handler);
    const DocumentCloser closer;
    const UniqueKernelHandle closed(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const Document doc = OpenUntracked(L"C:\\a.pdf");
    const PdfDocument pdf = sandbox::ObjectOf(doc).pdf;
    EXPECT_CALL(handler, OnUploadDocInfo(doc, _, 0)).WillOnce([&](Document, ByteString, int) {
        PostMessageW(closer.Handle(), WM_APP, reinterpret_cast<WPARAM>(doc), reinterpret_cast<LPARAM>(closed.Get()));
        EXPECT_EQ(WaitForSingleObject(closed.Get(), 20'000), WAIT_OBJECT_0);
        return 1; // taken over, so that the registration would go on
    });

    Events().willSave(Events().clientData, doc, 0, L"C:\\a.pdf");
    EXPECT_THAT(theApp.m_openDocs, IsEmpty());
    EXPECT_FALSE(host.StoreOf(pdf).tracked) << "nothing was written";
    EXPECT_THAT(TakeQueued(), IsEmpty());
}

TEST_F(DocEvents, ADocumentThatClosesWhileItsServiceIsSetUpIsLeftAlone)
{
    records.Update(domain, [](DomainApiRecord& record) { record.initState = InitState::NotInitialised; });
    testing::NiceMock<MockHandler> handler;
    theApp.m_pPluginInterface->Register(&handler);
    const Document doc = host.AddTrackedDocument(L"C:\\a.pdf", domainText, "doc", "v1");
    EXPECT_CALL(handler, OnInitKvtsdkResult(_, InitKind::ServiceLibrary, _, _)).WillOnce([&] { Close(doc); });

    Events().fileOpened(Events().clientData, doc, L"C:\\a.pdf");
    Events().didOpen(Events().clientData, doc);
    EXPECT_THAT(theApp.m_openDocs, IsEmpty());
    const std::vector<Json::Value> data = TakeQueuedData();
    ASSERT_EQ(data.size(), 1u) << "no open after the close";
    EXPECT_EQ(OperatorOf(data[0]), "ReadOnly/Close");
}

TEST_F(DocEvents, TheIndicatorIsDrawnOnceAndNotForAClaimedDocument)
{
    static WORD loaded = 0;
    editor.tables.Serve(HostBitmapLoadResource, [](HINSTANCE, WORD id) {
        loaded = id;
        return reinterpret_cast<HostBitmap>(&loaded);
    });
    editor.tables.Serve(HostBitmapRelease,
                        [](HostBitmap bitmap) { EXPECT_EQ(bitmap, reinterpret_cast<HostBitmap>(&loaded)); });
    testing::NiceMock<MockHandler> handler;
    theApp.m_pPluginInterface->Register(&handler);

    const Document claimed = OpenTracked(L"C:\\a.pdf"), mine = OpenTracked(L"C:\\b.pdf");
    const HWND claimedTab = editor.frame.Handle(), myTab = GetDesktopWindow();
    host.DetailsOf(claimed).tab = claimedTab;
    host.DetailsOf(mine).tab = myTab;
    ON_CALL(handler, IsDocHandled(claimed)).WillByDefault(Return(1));

    for (int round = 0; round < 2; ++round)
    {
        Events().didRender(Events().clientData, host.ViewOf(claimed));
        Events().didRender(Events().clientData, host.ViewOf(mine));
    }
    EXPECT_THAT(host.tabsWithIcon, ElementsAre(myTab));
    EXPECT_EQ(loaded, CGlobalHandler::GetInstance().m_bHighDpi ? 3063 : 3049);

    TrackedDocRecord record = theApp.GetDocRecord(claimed);
    record.indicatorShown = false;
    theApp.SetDocRecord(record);
    Events().refresh(Events().clientData, claimed);
    Events().refresh(Events().clientData, claimed);
    EXPECT_THAT(host.tabsWithIcon, ElementsAre(myTab, claimedTab)) << "this event asks nobody";

    const Document untabbed = OpenTracked(L"C:\\c.pdf");
    host.tabsAvailable = false;
    Events().refresh(Events().clientData, untabbed);
    EXPECT_TRUE(theApp.GetDocRecord(untabbed).indicatorShown);
    EXPECT_EQ(host.tabsWithIcon.size(), 2u);
}

TEST_F(DocEvents, TheAboutPageIsAskedForOnceAfterTheFirstRenderOfALaterRun)
{
    const auto requests = [] {
        return std::ranges::count(TraceLines(),
                                  "CDocEventHandler::KRDocOnFinishRender PostMessage: Show vTL About Dlg");
    };
    const Document doc = OpenTracked(L"C:\\a.pdf");
    const auto setFirstRun = [](DWORD value) {
        SetRegBytes(HKEY_CURRENT_USER, PluginKey, L"FirstTimeRunApp", REG_DWORD,
                    {reinterpret_cast<const char*>(&value), sizeof(value)});
    };

    Events().didRender(Events().clientData, host.ViewOf(doc));
    setFirstRun(1);
    Events().didRender(Events().clientData, host.ViewOf(doc));
    EXPECT_EQ(requests(), 0) << "absent, and the first run";

    setFirstRun(0);
    Events().didRender(Events().clientData, host.ViewOf(doc));
    Events().didRender(Events().clientData, host.ViewOf(doc));
    EXPECT_EQ(requests(), 1);
    EXPECT_TRUE(CGlobalHandler::GetInstance().m_bAboutRequested);
}
} // namespace
