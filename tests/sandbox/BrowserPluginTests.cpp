// What the stand-in browser plug-in shows in a dialog, and what its pages ask of the view's owner.
#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "sandbox/browser/BrowserPlugin.h"
#include "sandbox/editor/ShellRecord.h"
#include "sandbox/web/ServiceSite.h"
#include "sdk/ServiceClient.h"
#include "tests/support/HostTest.h"

#include <shlwapi.h>
#include <wincrypt.h>

#include <algorithm>
#include <map>

namespace
{
using Call = std::pair<std::wstring, std::wstring>; // command, argument

// What the owner of the view heard, and what it answers; a command without an answer is left alone.
std::vector<Call> g_calls;
std::map<std::wstring, std::wstring> g_replies;

void Serve(void*, const wchar_t* category, const wchar_t* command, const wchar_t* argument, WideString reply)
{
    EXPECT_STREQ(category, L"Veltra");
    g_calls.emplace_back(command, argument);
    if (const auto answer = g_replies.find(command); answer != g_replies.end())
        HostWideStringSetText(reply, answer->second.c_str());
}

std::wstring TextOfWindow(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

class Popup : public Window
{
public:
    Popup() { Create({L"BrowserTestDialog", L"Dialog", WS_POPUP | WS_CAPTION, 0, {0, 0, 520, 400}}); }
};

class BrowserPlugin : public HostTest
{
protected:
    BrowserPlugin()
    {
        g_calls.clear();
        g_replies.clear();
    }

    HWND Open(const std::wstring& url, BrowserViewCallbacksRec record = {})
    {
        record.scriptCommand = Serve;
        const HWND view = HostBrowserCreateView(table, url.c_str(), dialog.Handle(), &record, nullptr);
        RunPages();
        return view;
    }

    // The pages' scripts take their steps, each as an event of its own, until none has any left.
    void RunPages() const
    {
        EXPECT_TRUE(PumpUntil([this] {
            return std::ranges::none_of(browser.views, [](const auto& view) { return view->HasStepsToTake(); });
        }));
    }

    HWND Button(const std::wstring& caption) const
    {
        for (HWND child = GetWindow(browser.views.back()->Handle(), GW_CHILD); child;
             child = GetWindow(child, GW_HWNDNEXT))
        {
            if (TextOfWindow(child) == caption)
                return child;
        }
        return nullptr;
    }

    void Press(const std::wstring& caption) const
    {
        const HWND button = Button(caption);
        ASSERT_NE(button, nullptr) << WideToUtf8String(caption);
        SendMessageW(button, BM_CLICK, 0, 0);
        RunPages();
    }

    sandbox::ServiceSite site{sandbox::WebServer::Start("127.0.0.1", 0)};
    sandbox::BrowserPlugin browser{site.Library()};
    const Hft table = editor.tables.Find(BrowserTable);
    Popup dialog;
};

TEST_F(BrowserPlugin, ShowsAPageInAViewThatFillsAndFollowsItsDialog)
{
    static HWND created = nullptr, closed = nullptr;
    BrowserViewCallbacksRec record;
    record.created = [](void*, HWND view) { created = view; };
    record.closed = [](void*, HWND view) { closed = view; };
    record.scriptCommand = Serve;
    const HWND view =
        HostBrowserCreateView(table, (site.Address() + L"/nowhere?x=1").c_str(), dialog.Handle(), &record, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(created, view);
    EXPECT_EQ(GetParent(view), dialog.Handle());
    // The page loads once the call that made its view has returned.
    EXPECT_THAT(editor.events.Lines(), IsEmpty());
    EXPECT_FALSE(browser.views.back()->Loaded());
    EXPECT_TRUE(browser.IsLoading());
    RunPages();
    EXPECT_FALSE(browser.IsLoading());
    EXPECT_THAT(editor.events.Lines(), ElementsAre(WideToUtf8String(L"page " + site.Address() + L"/nowhere?x=1")));

    MoveWindow(dialog.Handle(), 0, 0, 700, 560, FALSE);
    RECT client{}, shown{};
    GetClientRect(dialog.Handle(), &client);
    GetWindowRect(view, &shown);
    EXPECT_EQ(shown.right - shown.left, client.right);
    EXPECT_EQ(shown.bottom - shown.top, client.bottom);

    HostBrowserDestroyView(table, dialog.Handle());
    EXPECT_EQ(closed, view);
    EXPECT_FALSE(IsWindow(view));
    EXPECT_THAT(browser.views, IsEmpty());
}

struct PageCase
{
    const char* name;
    std::wstring url;
    std::vector<std::wstring> presses;
    std::vector<Call> calls;
};

TEST_F(BrowserPlugin, EachPageSendsItsCommands)
{
    const std::wstring web = site.Address();
    const std::vector<PageCase> cases{
        {"settings",
         web + L"/settings?w=680&h=549",
         {L"Join the service", L"OK"},
         {{L"VeltraSettings",
           L"{\"automatically_save\":\"on\",\"dont_msg\":\"off\",\"page\":\"setting\",\"share_use_vtl\":\"on\","
           L"\"sign_in\":\"off\"}\n"}}},
        {"shipped settings",
         L"C:\\Lumora\\Veltra\\en_us\\welcome\\setting.html",
         {L"Track my documents automatically", L"Sign in now", L"Do not show this again", L"OK"},
         {{L"VeltraSettings",
           L"{\"automatically_save\":\"off\",\"dont_msg\":\"on\",\"page\":\"setting\",\"share_use_vtl\":\"off\","
           L"\"sign_in\":\"on\"}\n"}}},
        {"sign-in",
         L"C:\\Lumora\\Veltra\\en_us\\welcome\\proceed.html",
         {L"Do not show this again", L"Sign in"},
         {{L"ProceedType", L""},
          {L"VeltraLogInWndType", L""},
          {L"VeltraSettings", L"{\"dont_msg\":\"on\",\"page\":\"proceed\",\"signin\":\"on\"}\n"}}},
        {"sign-in declined",
         web + L"/sign-in",
         {L"Not now"},
         {{L"ProceedType", L""},
          {L"VeltraLogInWndType", L""},
          {L"VeltraSettings", L"{\"dont_msg\":\"off\",\"page\":\"proceed\",\"signin\":\"off\"}\n"}}},
        {"about",
         web + L"/about?w=600&h=400",
         {L"Try it now"},
         {{L"WelcomeDontShowAgain", L"{\"dont_msg\":\"off\"}\n"},
          {L"WelcomeTryItNow", L"{\"type\":\"VeltraReview\"}"}}},
        {"about closed",
         web + L"/about",
         {L"Do not show this again", L"Close"},
         {{L"WelcomeDontShowAgain", L"{\"dont_msg\":\"on\"}\n"}, {L"CloseWelcomeSecondWindow", L""}}},
        {"first use",
         web + L"/first-use",
         {L"Do not show this again", L"Close"},
         {{L"InitVWSInfoSetNotShow", L"1"}, {L"CloseVWSNoteWindow", L""}}},
        {"open message saved", web + L"/open-message?from=%2Feditor", {L"Save"}, {{L"CloseWindow", L"1"}}},
        {"open message cancelled", web + L"/open-message", {L"Cancel"}, {{L"CloseWindow", L"0"}}},
        {"registration cancelled", web + L"/register", {L"Cancel"}, {{L"CloseWindow", L"0"}}},
    };
    for (const PageCase& page : cases)
    {
        SCOPED_TRACE(page.name);
        g_calls.clear();
        ASSERT_NE(Open(page.url), nullptr);
        for (const std::wstring& caption : page.presses)
            Press(caption);
        EXPECT_EQ(g_calls, page.calls);
        HostBrowserDestroyView(table, dialog.Handle());
    }
}

TEST_F(BrowserPlugin, EachReplyIsAnEventAndTheSignInPageShowsWhyItOpened)
{
    g_replies = {{L"ProceedType", L"show_dmsg"}, {L"VeltraSettings", L"{\"a\":1}\n"}};
    Open(site.Address() + L"/sign-in?w=560&h=355");
    Press(L"Sign in");
    EXPECT_THAT(editor.events.Lines(),
                ElementsAre(HasSubstr("page "), "reply ProceedType show_dmsg", "reply VeltraLogInWndType (none)",
                            "page-state Proceed type show_dmsg, opened for (none)", "reply VeltraSettings {\"a\":1}"));
    EXPECT_EQ(browser.views.back()->State(), L"Proceed type show_dmsg, opened for (none)");
}

TEST_F(BrowserPlugin, AnAddressWithoutAPageShowsOnlyItself)
{
    Open(L"C:\\Lumora\\Veltra\\en_us\\welcome\\other.html");
    EXPECT_EQ(Button(L"OK"), nullptr);
    EXPECT_NE(Button(L"C:\\Lumora\\Veltra\\en_us\\welcome\\other.html"), nullptr) << "the address line";
}

TEST_F(BrowserPlugin, ALinkThatTheOwnerDoesNotTakeIsShown)
{
    static bool takes = true;
    BrowserViewCallbacksRec record;
    record.link = [](void*, int, const wchar_t*, int* handled) {
        *handled = 1;
        return takes ? 1 : 0;
    };
    Open(site.Address() + L"/open-message", record);
    browser.views.back()->FollowLink(L"https://example.test/help");
    EXPECT_EQ(browser.views.back()->Url(), site.Address() + L"/open-message");

    takes = false;
    browser.views.back()->FollowLink(L"https://example.test/help");
    EXPECT_EQ(browser.views.back()->Url(), site.Address() + L"/open-message") << "until the link's page has loaded";
    RunPages();
    EXPECT_EQ(browser.views.back()->Url(), L"https://example.test/help");
    EXPECT_EQ(editor.events.Lines().back(), "page https://example.test/help");
    EXPECT_EQ(Button(L"Save"), nullptr);
}

TEST_F(BrowserPlugin, TakesTheKeysOfItsOwnControlsOnly)
{
    Open(site.Address() + L"/open-message");
    const HWND save = Button(L"Save");
    SetFocus(save);
    MSG enter{save, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_NE(HostBrowserPreTranslateMessage(table, &enter), 0);
    EXPECT_EQ(g_calls, (std::vector<Call>{{L"CloseWindow", L"1"}}));

    MSG elsewhere{dialog.Handle(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_EQ(HostBrowserPreTranslateMessage(table, &elsewhere), 0);
}

// The plug-in's side of the registration page, which reads the copy as the plug-in would.
enum class Reader
{
    Faithful,
    Corrupting,
    Silent,
};
Reader g_reader;
std::vector<int> g_offsets;

void ServeRegistration(void*, const wchar_t*, const wchar_t* command, const wchar_t* argument, WideString reply)
{
    const std::wstring name = command;
    g_calls.emplace_back(name, name == L"GetFileContentInBlocks" ? L"" : argument);
    if (name != L"GetFileContentInBlocks")
    {
        if (const auto answer = g_replies.find(name); answer != g_replies.end())
            HostWideStringSetText(reply, answer->second.c_str());
        return;
    }
    const Json::Value request = ParseJson(WideToUtf8String(argument));
    const int offset = asInt(FindMember(request, "offset"));
    g_offsets.push_back(offset);
    std::string file = ReadWholeFile(asWString(FindMember(request, "filePath"))).value_or("");
    if (g_reader == Reader::Silent)
        return;
    if (g_reader == Reader::Corrupting)
        file[0] ^= 1;
    const std::string block = file.substr(std::min<size_t>(offset, file.size()), asInt(FindMember(request, "size")));
    DWORD size = 0;
    CryptBinaryToStringA(reinterpret_cast<const BYTE*>(block.data()), static_cast<DWORD>(block.size()),
                         CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, nullptr, &size);
    std::string text(size, '\0');
    CryptBinaryToStringA(reinterpret_cast<const BYTE*>(block.data()), static_cast<DWORD>(block.size()),
                         CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF, text.data(), &size);
    text.resize(size);
    Json::Value answer;
    answer["content"] = text;
    answer["curSize"] = static_cast<int>(block.size());
    answer["totalSize"] = static_cast<int>(file.size());
    HostWideStringSetText(reply, Utf8ToWideString(WriteCompactJson(answer)).c_str());
}

class RegistrationPage : public BrowserPlugin
{
protected:
    RegistrationPage()
    {
        PutFile(copy, std::string(1000, 'v') + "end");
        site.Library().SetOwner("doc-1", sandbox::ServiceControl::Owner::User);
        g_offsets.clear();
        g_reader = Reader::Faithful;
        g_replies = {
            {L"GetUploadDocPath", Utf8ToWideString(WriteCompactJson(Json::Value(Json::objectValue)))},
            {L"GetVersionInfo", L"{\"cDocID\":\"doc-1\",\"cUserID\":\"user-1\",\"cVersionID\":\"version-2\"}\n"},
        };
        Json::Value path;
        path["tempDocPath"] = JsonString(copy);
        g_replies[L"GetUploadDocPath"] = Utf8ToWideString(WriteCompactJson(path));
        // The user's sign-in, whose token the server took, as Veltra gives it.
        site.SetUpServer();
        site.Server()->SetUserToken(Utf8ToWideString(token).c_str());
        BrowserViewCallbacksRec record;
        record.scriptCommand = ServeRegistration;
        const std::wstring address =
            site.Address() + L"/register?docId=doc-1&access-token=" + Utf8ToWideString(token) + L"&from=%2Feditor";
        HostBrowserCreateView(table, address.c_str(), dialog.Handle(), &record, nullptr);
        RunPages();
    }

    std::vector<std::wstring> Commands() const
    {
        std::vector<std::wstring> names;
        for (const auto& [name, argument] : g_calls)
        {
            if (names.empty() || names.back() != name)
                names.push_back(name);
        }
        return names;
    }

    const std::wstring copy = L"C:\\users\\sandbox\\Temp\\copy é.pdf";
    const std::string token = site.Library().SignIn();
};

TEST_F(RegistrationPage, ReadsTheCopyInBlocksUploadsItAndCloses)
{
    Press(L"Register");
    EXPECT_EQ(g_offsets, (std::vector<int>{0, 256, 512, 768}));
    EXPECT_EQ(Commands(), (std::vector<std::wstring>{L"GetUploadDocPath", L"GetVersionInfo", L"GetFileContentInBlocks",
                                                     L"SetRegisterSuccessMsg", L"SetUpdateNotice", L"CloseWindow"}));
    EXPECT_EQ(g_calls[g_calls.size() - 2], Call(L"SetUpdateNotice", L"1"));
    EXPECT_EQ(g_calls.back(), Call(L"CloseWindow", L"1"));
    EXPECT_EQ(site.Library().Calls("RegisterVersion"),
              (std::vector<sandbox::ServiceControl::Call>{{token, "doc-1", "version-2"}}));
    EXPECT_EQ(site.Library().Versions("doc-1"), (std::vector<std::string>{"version-2"}));
    EXPECT_EQ(browser.views.back()->State(), L"Registered 1003 bytes");
}

// The click only starts the registration; each of its steps comes as an event of its own, with the thread's other
// work between them.
TEST_F(RegistrationPage, TakesEachStepAsAnEventOfItsOwn)
{
    // One message at a time, so that the test looks at the page between two of its steps.
    const auto takeStepsUntil = [](const std::function<bool()>& condition) {
        return Eventually([&] {
            if (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                sandbox::TheEditor().Dispatch(message);
            return condition();
        });
    };
    SendMessageW(Button(L"Register"), BM_CLICK, 0, 0);
    EXPECT_THAT(g_calls, IsEmpty());
    ASSERT_TRUE(takeStepsUntil([] { return !g_offsets.empty(); }));
    EXPECT_EQ(g_offsets, (std::vector<int>{0}));
    ASSERT_TRUE(takeStepsUntil([this] { return !site.Library().Versions("doc-1").empty(); }));
    EXPECT_THAT(Commands(), Not(Contains(L"SetRegisterSuccessMsg")));
    RunPages();
    EXPECT_EQ(g_calls.back(), Call(L"CloseWindow", L"1"));
}

TEST_F(RegistrationPage, StaysOpenWithTheReasonWhenItCannotRegister)
{
    const struct
    {
        const char* name;
        Reader reader;
        bool uploadFails;
        std::wstring state;
    } cases[] = {
        {"other bytes", Reader::Corrupting, false, L"Not registered: the blocks differ from the copy"},
        {"no block", Reader::Silent, false, L"Not registered: GetFileContentInBlocks gave no JSON object"},
        {"refused", Reader::Faithful, true, L"Not registered: the service refused the upload"},
    };
    for (const auto& fault : cases)
    {
        SCOPED_TRACE(fault.name);
        g_calls.clear();
        g_reader = fault.reader;
        site.Library().Fail("RegisterVersion", fault.uploadFails ? 1 : 0);
        Press(L"Register");
        EXPECT_EQ(browser.views.back()->State(), fault.state);
        EXPECT_THAT(Commands(), Not(Contains(L"CloseWindow")));
    }
    EXPECT_EQ(site.Library().Calls("RegisterVersion").size(), 1u) << "only the refused one";
}

using ShellRecord = HostTest;

TEST_F(ShellRecord, LeadsWebMailAndFileTypesToTheProgramAndTheirTargetsToTheEditor)
{
    sandbox::ShellRecord::Install(L"C:\\Lumora\\Lumora.exe");
    for (const wchar_t* kind : {L"https", L"http", L"mailto", L".txt", L".html", L".pdf"})
    {
        wchar_t command[MAX_PATH]{};
        DWORD size = MAX_PATH;
        ASSERT_EQ(AssocQueryStringW(0, ASSOCSTR_COMMAND, kind, L"open", command, &size), S_OK);
        EXPECT_STREQ(command, L"\"C:\\Lumora\\Lumora.exe\" --shell \"%1\"") << WideToUtf8String(kind);
    }
    wchar_t dde[MAX_PATH]{};
    DWORD size = MAX_PATH;
    EXPECT_NE(AssocQueryStringW(0, ASSOCSTR_DDECOMMAND, L"https", L"open", dde, &size), S_OK);

    EXPECT_FALSE(sandbox::ShellRecord::Pass(L"https://example.test/")) << "no editor listens yet";
    const sandbox::ShellRecord record;
    EXPECT_TRUE(sandbox::ShellRecord::Pass(L"mailto:someone@example.test?subject=é"));
    EXPECT_THAT(editor.events.Lines(), ElementsAre("shell mailto:someone@example.test?subject=é"));
}
} // namespace
