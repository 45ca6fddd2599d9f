#include "base/HostStrings.h"
#include "base/Text.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "sdk/LocalService.h"
#include "service/ProductInfo.h"
#include "tests/support/MockDocEventHandler.h"
#include "tests/ui/PageTest.h"
#include "tracking/DomainAccess.h"
#include "ui/DocSearchBrowserDlg.h"
#include "ui/HtmlOpenMessageDlg.h"
#include "ui/HtmlPublishUpdateDlg.h"
#include "win/Module.h"

namespace
{

class BrowserBridge : public PageTest
{
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        registration.m_uploadRecord.filePath = copyPath;
        PutFile(copyPath, "0123456789");
    }

    const std::wstring copyPath = GetExecutableFolder() + L"\\temp\\copy.pdf";
    CHtmlPublishUpdateDlg registration{nullptr};
    CDocSearchBrowserDlg servicePage{nullptr};
    CHtmlOpenMessageDlg openMessage{nullptr};

    const BrowserContext none{};
    const BrowserContext ofServer{ServerText{domain}};
    const BrowserContext ofRegistration{&registration};
    const BrowserContext ofServicePage{&servicePage};
    const BrowserContext ofOpenMessage{&openMessage};
};

TEST_F(BrowserBridge, AnswersEachCommandForTheKindOfViewThatItServes)
{
    using Reply = std::optional<std::wstring>;
    const std::wstring existingFolder = GetExecutableFolder();
    const std::wstring block = LR"({"filePath":")" + JsonEscaped(copyPath) + LR"(","offset":8,"size":4})";
    const struct
    {
        const BrowserContext& context;
        std::wstring category;
        std::wstring command;
        std::wstring argument;
        Reply reply;
    } cases[] = {
        {none, L"Veltra", L"SetSVersionID", L"", L"True"},
        {none, L"veLTRA", L"setsVERSIONid", L"", L"True"},
        {none, L"Other", L"SetSVersionID", L"", L"False"},
        {none, L"VeltraDRM", L"SetSVersionID", L"", L"False"},
        {none, L"Veltra", L"NoSuchCommand", L"", L"False"},
        {none, L"Veltra", L"GetVersionID", L"", L""}, // the home page's, and no home page was opened
        {none, L"Veltra", L"IsFileExist", existingFolder, L"True"},
        {none, L"Veltra", L"IsFileExist", existingFolder + L"\\missing", L"False"},
        {none, L"Veltra", L"GetUploadDocPath", L"", L"False"},
        {ofServicePage, L"Veltra", L"GetVersionInfo", L"", L"False"},
        {ofRegistration, L"Veltra", L"GetUploadDocPath", L"",
         LR"({"tempDocPath":")" + JsonEscaped(copyPath) + L"\"}\n"},
        {ofServer, L"Veltra", L"CloseWindow", L"1", L"False"},
        {ofOpenMessage, L"Veltra", L"CloseWindow", L"1", L"False"},
        {none, L"Veltra", L"SetRegisterSuccessMsg", L"Done", L"False"},
        {ofRegistration, L"Veltra", L"SetRegisterSuccessMsg", L"Done", L"True"},
        {none, L"Veltra", L"CloseWindowForOpenMessage", L"", L"False"},
        {ofOpenMessage, L"Veltra", L"CloseWindowForOpenMessage", L"", L"False"},
        {ofServicePage, L"Veltra", L"CloseWindowForOpenMessage", L"", L"True"},
        {none, L"Veltra", L"SetUpdateNotice", L"5", L"True"},
        {ofRegistration, L"Veltra", L"SetUpdateNotice", L"3", L"True"},
        {ofServicePage, L"Veltra", L"ClosePrivacyWindow", L"", L"False"},
        {none, L"Veltra", L"SignInVeltra", L"", L"False"},
        {ofRegistration, L"Veltra", L"SignInVeltra", L"", L"False"},
        {none, L"Veltra", L"Embedded_Lu_Rd", L"", L"Kelvane LumoraPDF"},
        {none, L"Veltra", L"VeltraSettings", L"{}", L"False"},
        {none, L"Veltra", L"ProceedType", L"", std::nullopt},
        {ofRegistration, L"Veltra", L"ProceedType", L"", std::nullopt},
        {ofServicePage, L"Veltra", L"proceedtype", L"", L"show_dmsg"},
        {none, L"Veltra", L"GetAppProductInfo", L"", Utf8ToWideString(GetProductInfoJson())},
        {none, L"Veltra", L"GetErrorFromServer", L"100007", L""},
        {none, L"Veltra", L"InitVWSInfoSetNotShow", L"1", L"False"},
        {none, L"Veltra", L"VeltraLogInWndType", L"", L""},
        {none, L"Veltra", L"GetToken", L"", std::nullopt},
        {ofServicePage, L"Veltra", L"GetToken", L"", std::nullopt},
        {ofServer, L"Veltra", L"GetToken", L"", Utf8ToWideString(token)},
        {none, L"Veltra", L"WelcomeDontShowAgain", L"{}", L"True"},
        {none, L"Veltra", L"AllMessagesAreChecked", L"not JSON", L"False"},
        {none, L"Veltra", L"NotifiOpenMessageCenter", L"not JSON", L"False"},
        {none, L"Veltra", L"SignOutVeltra", L"", L"False"},
        {none, L"Veltra", L"GetMutliServerLoginData", L"", L"null\n"},
        {ofRegistration, L"Veltra", L"GetFileContentInBlocks", block,
         LR"({"content":"ODk=","curSize":2,"totalSize":10})"
         L"\n"},
        {ofServicePage, L"Veltra", L"GetFileContentInBlocks", block, std::nullopt},
        {ofServer, L"Veltra", L"GetFileContentInBlocks", block, std::nullopt},
    };
    for (const auto& [context, category, command, argument, reply] : cases)
        EXPECT_EQ(CallBridge(context, category, command, argument), reply)
            << WideToUtf8String(category) << "/" << WideToUtf8String(command) << " " << WideToUtf8String(argument);

    EXPECT_EQ(registration.m_strSuccessMsg, L"Done");
    EXPECT_EQ(registration.m_nUpdateNotice, 3);
    EXPECT_EQ(CallBridge(ofRegistration, L"Veltra", L"SetUpdateNotice", L"many"), L"True");
    EXPECT_EQ(registration.m_nUpdateNotice, 0) << "what is no number counts as 0";
}

TEST_F(BrowserBridge, ShowsEveryCallToTheOtherPluginsFirst)
{
    testing::NiceMock<MockHandler> handler;
    theApp.m_pPluginInterface->Register(&handler);
    EXPECT_CALL(handler, OnBrowserCommand(testing::StrEq(L"Other"), testing::StrEq(L"Anything"), testing::StrEq(L"x")));
    EXPECT_EQ(CallBridge(none, L"Other", L"Anything", L"x"), L"False");
}
} // namespace

namespace
{
TEST_F(BrowserBridge, ActsOnTheServiceForTheServerOfTheCallingView)
{
    account.SignIn();
    ASSERT_TRUE(PumpUntil([&] { return !GetDomainUserToken(domain).empty(); }));
    EXPECT_EQ(CallBridge(ofServer, L"Veltra", L"SignInVeltra"), Utf8ToWideString(account.token));

    // A view without a server signs nobody out; the calling view's server is signed out once the notice arrives.
    EXPECT_EQ(CallBridge(ofRegistration, L"Veltra", L"GetErrorFromServer", L"100007"), L"");
    EXPECT_EQ(CallBridge(ofServer, L"Veltra", L"GetErrorFromServer", L"100006"), L"");
    PumpUntil([] { return true; });
    EXPECT_TRUE(account.signedIn);
    EXPECT_EQ(CallBridge(ofServer, L"Veltra", L"GetErrorFromServer", L"100007"), L"");
    EXPECT_TRUE(PumpUntil([&] { return !account.signedIn; }));
}

TEST_F(BrowserBridge, ChangeOwnerAsksTheServiceForEveryOpenCopyOfTheDocument)
{
    const std::wstring docIdUrl = domain + L"/cDocID/D";
    const auto doc = [](int n) { return reinterpret_cast<Document>(0x100 + n); };
    theApp.SetDocRecord({.doc = doc(1), .docIdUrl = docIdUrl, .domain = domain});
    theApp.SetDocRecord({.doc = doc(2), .docIdUrl = docIdUrl, .domain = domain});
    theApp.SetDocRecord({.doc = doc(3), .docIdUrl = domain + L"/cDocID/E", .domain = domain});
    library.Answer("GetDocOwnerID", "owner-7");

    EXPECT_EQ(CallBridge(none, L"veltradrm", L"CHANGEOWNER", docIdUrl), L"True");
    EXPECT_EQ(theApp.GetDocRecord(doc(1)).ownerUserId, "owner-7");
    EXPECT_EQ(theApp.GetDocRecord(doc(2)).ownerUserId, "owner-7");
    EXPECT_EQ(theApp.GetDocRecord(doc(3)).ownerUserId, "");
    ASSERT_EQ(library.Calls("GetDocOwnerID").size(), 2u);
    EXPECT_THAT(library.Calls("GetDocOwnerID")[0], Contains(WideToUtf8String(docIdUrl))) << "the id as records keep it";

    library.Fail("GetDocOwnerID");
    library.Answer("GetDocOwnerID", "owner-8");
    EXPECT_EQ(CallBridge(none, L"VeltraDRM", L"ChangeOwner", docIdUrl), L"True");
    EXPECT_EQ(theApp.GetDocRecord(doc(1)).ownerUserId, "owner-7") << "a failed look-up changes nothing";
}

TEST_F(BrowserBridge, AllMessagesCheckedClearsOneServerOrAllAndShowsWhatIsStillUnread)
{
    records.Update(domain, [](DomainApiRecord& record) { record.untreatedNotify = 3; });
    records.Update(L"other.example", [](DomainApiRecord& record) { record.untreatedNotify = 2; });
    CGlobalHandler& handler = CGlobalHandler::GetInstance();

    EXPECT_EQ(CallBridge(none, L"Veltra", L"AllMessagesAreChecked", LR"({"url":")" + domain + L"\"}"), L"False");
    EXPECT_EQ(records.Find(domain)->untreatedNotify, 0);
    EXPECT_EQ(records.TotalUntreatedNotify(), 2);
    EXPECT_TRUE(handler.m_bHasUnreadNotification);

    EXPECT_EQ(CallBridge(none, L"Veltra", L"AllMessagesAreChecked", L"[]"), L"False");
    EXPECT_EQ(records.TotalUntreatedNotify(), 0);
    EXPECT_FALSE(handler.m_bHasUnreadNotification);
}

TEST_F(BrowserBridge, TheOpenMessageViewCanOnlyClose)
{
    const auto call = [](const BrowserContext& context, const wchar_t* command, const wchar_t* argument) {
        const CHostWideString reply(L"(untouched)");
        BrowserCloseWindowCommand(const_cast<BrowserContext*>(&context), L"Any", command, argument, reply.Get());
        return reply.Text();
    };
    EXPECT_EQ(call(ofOpenMessage, L"closewindow", L"2"), L"True");
    EXPECT_EQ(openMessage.GetCloseType(), L"2");
    EXPECT_EQ(call(ofRegistration, L"CloseWindow", L"1"), L"False");
    EXPECT_EQ(registration.m_strCloseType, L"");
    EXPECT_EQ(call(ofOpenMessage, L"SetSVersionID", L""), L"(untouched)");
}
} // namespace
