#include "base/Json.h"
#include "base/Text.h"
#include "tests/ui/PageTest.h"
#include "ui/DocSearchBrowserDlg.h"
#include "ui/HtmlPublishUpdateDlg.h"
#include "win/Module.h"

#include <regex>

namespace
{
std::wstring CaptionOf(HWND window)
{
    wchar_t caption[256]{};
    GetWindowTextW(window, caption, 256);
    return caption;
}

class PageDialogs : public PageTest
{
protected:
    const std::wstring folder = GetExecutableFolder() + L"\\pages\\";
};

TEST_F(PageDialogs, TheRegistrationPageReadsTheVersionAndClosesWithItsCloseType)
{
    const Document doc = OpenTracked(folder + L"Report.pdf", "doc", "v1");
    const std::wstring copy = folder + L"temp\\copy.pdf";
    PutFile(copy, "12345");

    CHtmlPublishUpdateDlg dialog(editor.frame.Handle());
    dialog.m_docRecord = theApp.GetDocRecord(doc);
    dialog.m_uploadRecord = {
        .versionIdUrl = domain + L"/cVersionID/v2", .prevVersionIdUrl = domain + L"/cVersionID/v1", .filePath = copy};
    dialog.m_strPageUrl = domain + L"/register";
    dialog.m_strTitle = L"Register New Version";

    Json::Value info;
    std::wstring caption;
    browser.onLoad = [&](FakeBrowser::View& view) {
        caption = CaptionOf(view.dialog);
        info = ParseJson(WideToUtf8String(FakeBrowser::Call(view, L"Veltra", L"GetVersionInfo").value_or(L"")));
        EXPECT_EQ(FakeBrowser::Call(view, L"Veltra", L"SetRegisterSuccessMsg", L"Registered"), L"True");
        EXPECT_EQ(FakeBrowser::Call(view, L"Veltra", L"CloseWindow", L"1"), L"True");
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);

    ASSERT_EQ(browser.views.size(), 1u);
    EXPECT_EQ(browser.views[0].url, domain + L"/register");
    // A link off the service is taken from the page; this one leads nowhere.
    const BrowserViewCallbacksRec& callbacks = browser.views[0].callbacks;
    ASSERT_NE(callbacks.link, nullptr);
    int handled = 0;
    EXPECT_EQ(callbacks.link(callbacks.clientData, 0, L"javascript:alert(1)", &handled), 1);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(caption, L"Register New Version");
    EXPECT_EQ(browser.destroyed, 1);
    EXPECT_EQ(dialog.m_strCloseType, L"1");
    EXPECT_EQ(dialog.m_strSuccessMsg, L"Registered");

    EXPECT_EQ(info["cAppID"], "app");
    EXPECT_EQ(info["cDocID"], domainText + "/cDocID/doc");
    EXPECT_EQ(info["cVersionID"], domainText + "/cVersionID/v2");
    EXPECT_EQ(info["parentID"], domainText + "/cVersionID/v1");
    EXPECT_EQ(info["cUserID"], UserId);
    EXPECT_EQ(info["docPath"], WideToUtf8String(folder + L"Report.pdf"));
    EXPECT_EQ(info["docName"], "Report.pdf");
    EXPECT_EQ(info["docPageCount"], 1) << "a document without a view";
    EXPECT_EQ(info["docSize"], 5) << "the copy's";
    EXPECT_EQ(info["docURI"], "");
    EXPECT_TRUE(std::regex_match(info["createTime"].asString(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
    EXPECT_EQ(info.size(), 11u);
}

TEST_F(PageDialogs, EnterNeverEndsAPageAndTheCaptionsCloseLeavesNoCloseType)
{
    CHtmlPublishUpdateDlg dialog(editor.frame.Handle());
    dialog.m_strPageUrl = domain + L"/register";
    browser.onLoad = [](FakeBrowser::View& view) {
        PostMessageW(view.dialog, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageW(view.dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_strCloseType, L"");
}

TEST_F(PageDialogs, TheServicePageTakesItsSizeCentredOnTheFrameOnlyWhenBothAreGiven)
{
    SetWindowPos(editor.frame.Handle(), nullptr, 100, 50, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    const auto placeOf = [&](int width, int height) {
        CDocSearchBrowserDlg dialog(editor.frame.Handle());
        dialog.SetUrl(domainText + "/settings");
        dialog.m_nWidth = width;
        dialog.m_nHeight = height;
        RECT place{};
        browser.onLoad = [&](FakeBrowser::View& view) {
            GetWindowRect(view.dialog, &place);
            FakeBrowser::Call(view, L"Veltra", L"CloseWindowForOpenMessage");
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        return place;
    };

    const RECT sized = placeOf(300, 200);
    EXPECT_EQ(sized.left, 100 + 250);
    EXPECT_EQ(sized.top, 50 + 200);
    EXPECT_EQ(sized.right - sized.left, 300);
    EXPECT_EQ(sized.bottom - sized.top, 200);

    const RECT templateSize = placeOf(0, 0);
    const RECT halfGiven = placeOf(300, 0);
    EXPECT_NE(templateSize.right - templateSize.left, 300);
    EXPECT_TRUE(EqualRect(&templateSize, &halfGiven));

    EXPECT_EQ(browser.views.back().url, domain + L"/settings");
    EXPECT_NE(browser.views.back().callbacks.link, nullptr) << "links go to the user's browser";
}

TEST_F(PageDialogs, TheServicePageEndsWithItsAnswerOrAsTriedOut)
{
    CDocSearchBrowserDlg settings(editor.frame.Handle());
    settings.SetUrl(domainText + "/settings");
    browser.onLoad = [](FakeBrowser::View& view) {
        EXPECT_EQ(FakeBrowser::Call(view, L"Veltra", L"ProceedType"), L"show_dmsg");
        FakeBrowser::Call(view, L"Veltra", L"VeltraSettings", LR"({"page":"setting","share_use_vtl":"on"})");
    };
    EXPECT_EQ(settings.DoModal(), IDCANCEL);
    EXPECT_TRUE(settings.m_bAnswered);
    EXPECT_TRUE(settings.m_bShareUse);

    CDocSearchBrowserDlg welcome(editor.frame.Handle());
    welcome.SetUrl(domainText + "/about");
    browser.onLoad = [](FakeBrowser::View& view) { FakeBrowser::Call(view, L"Veltra", L"WelcomeTryItNow", L"{}"); };
    EXPECT_EQ(welcome.DoModal(), IDOK);
}

TEST(ServicePageAnswers, SetOnlyTheSwitchesThatTheirPageNames)
{
    struct Fields
    {
        bool answered, signIn, dontShowAgain, autoSave, shareUse;
        bool operator==(const Fields&) const = default;
    };
    const struct
    {
        const char* answer;
        Fields fields;
    } cases[] = {
        {R"({"page":"setting","automatically_save":"yes"})", {true, false, false, false, false}},
        {R"({"page":"setting","sign_in":"on","share_use_vtl":"on","dont_msg":"on","automatically_save":"on"})",
         {true, true, true, true, true}},
        {R"({"page":"setting","sign_in":"ON","share_use_vtl":true,"dont_msg":["on"]})",
         {true, false, false, true, false}},
        {R"({"page":"proceed","signin":"on","dont_msg":"on","share_use_vtl":"on"})", {true, true, true, true, false}},
        {R"({"page":"Setting","sign_in":"on"})", {true, false, false, true, false}},
        {R"({"page":"proceed","sign_in":"on"})", {true, false, false, true, false}},
        {"not JSON", {true, false, false, true, false}},
    };
    for (const auto& [answer, fields] : cases)
    {
        CDocSearchBrowserDlg dialog(nullptr);
        dialog.OnPageResult(Utf8ToWideString(answer));
        EXPECT_EQ((Fields{dialog.m_bAnswered, dialog.m_bSignIn, dialog.m_bDontShowAgain, dialog.m_bAutoSave,
                          dialog.m_bShareUse}),
                  fields)
            << answer;
    }

    CDocSearchBrowserDlg about(nullptr);
    about.OnAboutPageResult(LR"({"page":"other","dont_msg":"on"})");
    EXPECT_TRUE(about.m_bDontShowAgain);
    EXPECT_FALSE(about.m_bAnswered);
}

class PageDialogsWithoutBrowser : public TrackingTest
{
};

void CALLBACK CloseServicePage(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    PostMessageW(FindWindowW(L"#32770", L"Document Position"), WM_CLOSE, 0, 0);
}

TEST_F(PageDialogsWithoutBrowser, APageDialogStaysEmptyAndCanBeClosed)
{
    SetTimer(nullptr, 0, 0, CloseServicePage);
    CDocSearchBrowserDlg dialog(editor.frame.Handle());
    dialog.SetUrl(domainText + "/settings");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
} // namespace
