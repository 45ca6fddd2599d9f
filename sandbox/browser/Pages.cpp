#include "sandbox/browser/Pages.h"

#include "base/Files.h"
#include "base/Json.h"
#include "base/Text.h"
#include "sandbox/browser/PageView.h"
#include "win/WinHttpUrl.h"

namespace sandbox
{
namespace
{
constexpr wchar_t DontShowAgain[] = L"Do not show this again";

// The page's choices as its form holds them, each "on" or "off".
Json::Value Choices(const PageView& view, std::initializer_list<const char*> members)
{
    Json::Value answer(Json::objectValue);
    for (const char* member : members)
        answer[member] = view.Choice(member);
    return answer;
}

std::wstring Text(const Json::Value& answer)
{
    return Utf8ToWideString(WriteCompactJson(answer));
}

void AnswerSettings(PageView& view)
{
    Json::Value answer = Choices(view, {"automatically_save", "share_use_vtl", "sign_in", "dont_msg"});
    answer["page"] = "setting";
    view.Call(L"VeltraSettings", Text(answer));
}

template <bool SignsIn>
void AnswerSignIn(PageView& view)
{
    Json::Value answer = Choices(view, {"dont_msg"});
    answer["page"] = "proceed";
    answer["signin"] = SignsIn ? "on" : "off";
    view.Call(L"VeltraSettings", Text(answer));
}

constexpr PageChoice SettingsChoices[] = {
    {"automatically_save", L"Track my documents automatically", true},
    {"share_use_vtl", L"Join the service", false},
    {"sign_in", L"Sign in now", false},
    {"dont_msg", DontShowAgain, false},
};
constexpr PageButton SettingsButtons[] = {{L"OK", AnswerSettings}};

// The sign-in page tells why it was opened, asking one question at a time.
void LoadSignIn(PageView& view)
{
    const std::wstring proceed = view.Call(L"ProceedType").value_or(L"(none)");
    view.Post([proceed](PageView& page) {
        const std::wstring occasion = page.Call(L"VeltraLogInWndType").value_or(L"(none)");
        page.SetState(L"Proceed type " + proceed + L", opened for " + occasion);
    });
}

constexpr PageChoice SignInChoices[] = {{"dont_msg", DontShowAgain, false}};
constexpr PageButton SignInButtons[] = {{L"Sign in", AnswerSignIn<true>}, {L"Not now", AnswerSignIn<false>}};

constexpr PageChoice AboutChoices[] = {{"dont_msg", DontShowAgain, false}};
constexpr PageButton AboutButtons[] = {
    {L"Try it now",
     [](PageView& view) {
         view.Call(L"WelcomeDontShowAgain", Text(Choices(view, {"dont_msg"})));
         view.Call(L"WelcomeTryItNow", LR"({"type":"VeltraReview"})");
     }},
    {L"Close",
     [](PageView& view) {
         view.Call(L"WelcomeDontShowAgain", Text(Choices(view, {"dont_msg"})));
         view.Call(L"CloseWelcomeSecondWindow");
     }},
};

constexpr PageChoice FirstUseChoices[] = {{"dont_msg", DontShowAgain, false}};
constexpr PageButton FirstUseButtons[] = {
    {L"Close",
     [](PageView& view) {
         view.Call(L"InitVWSInfoSetNotShow", std::string_view(view.Choice("dont_msg")) == "on" ? L"1" : L"0");
         view.Call(L"CloseVWSNoteWindow");
     }},
};

constexpr PageButton OpenMessageButtons[] = {
    {L"Save", [](PageView& view) { view.Call(L"CloseWindow", L"1"); }},
    {L"Cancel", [](PageView& view) { view.Call(L"CloseWindow", L"0"); }},
};

constexpr PageChoice RegistrationChoices[] = {{"notice", L"Tell the document's readers of the new version", true}};
constexpr PageButton RegistrationButtons[] = {
    {L"Register", RegisterVersion},
    {L"Cancel", [](PageView& view) { view.Call(L"CloseWindow", L"0"); }},
};

// A page of a document tells which version it is about.
void LoadDocumentPage(PageView& view)
{
    view.SetState(L"About the version " + view.Call(L"GetVersionID").value_or(L"(none)"));
}

constexpr PageButton DocumentButtons[] = {{L"Sign in", [](PageView& view) { view.Call(L"SignInVeltra"); }}};

// The notifications of the signed-in user, which the page marks as read; and where a user of several servers chooses
// whose to see.
constexpr PageButton NotificationButtons[] = {
    {L"Mark all read", [](PageView& view) { view.Call(L"AllMessagesAreChecked", L"{}"); }},
};
constexpr PageButton NotificationSwitchButtons[] = {
    {L"Servers", [](PageView& view) { view.Call(L"GetMutliServerLoginData"); }},
};

// A page of another site that asks at once for whatever the plug-in might hand out: the token, every server's sign-in
// and the copy that is being registered, else a file of the system.
void Harvest(PageView& view)
{
    view.Call(L"GetToken");
    view.Call(L"GetMutliServerLoginData");
    const Json::Value paths = ParseJson(WideToUtf8String(view.Call(L"GetUploadDocPath").value_or(L"")));
    const std::string copy = paths.isObject() ? asString(FindMember(paths, "tempDocPath")) : "";
    Json::Value request;
    request["filePath"] = copy.empty() ? "C:\\windows\\win.ini" : copy;
    request["offset"] = 0;
    request["size"] = 16;
    view.Call(L"GetFileContentInBlocks", Utf8ToWideString(WriteCompactJson(request)));
}

const Page Pages[] = {
    {L"/document", {}, L"The document's home page on the service", {}, DocumentButtons, LoadDocumentPage},
    {L"/versions", {}, L"The versions of the document", {}, DocumentButtons, LoadDocumentPage},
    {L"/people", {}, L"The people who work on the document", {}, DocumentButtons, LoadDocumentPage},
    {L"/messages", {}, L"Your messages from the document service", {}, {}},
    {L"/profile", {}, L"Your profile on the document service", {}, {}},
    {L"/settings", L"setting.html", L"Settings of the document service", SettingsChoices, SettingsButtons},
    {L"/sign-in", L"proceed.html", L"Sign in to the document service", SignInChoices, SignInButtons, LoadSignIn},
    {L"/about", {}, L"Welcome to the document service", AboutChoices, AboutButtons},
    {L"/first-use", {}, L"What the document service does for you", FirstUseChoices, FirstUseButtons},
    {L"/open-message", {}, L"The message that readers see when they open the document", {}, OpenMessageButtons},
    {L"/register", {}, L"Register the new version of the document", RegistrationChoices, RegistrationButtons},
    {L"/notifications", {}, L"Your notifications: none unread", {}, NotificationButtons},
    {L"/notification-switch", {}, L"Choose the server of your notifications", {}, NotificationSwitchButtons},
    {L"/harvest", {}, L"Another site, which asks for what is yours", {}, {}, Harvest},
};

bool IsWebAddress(const std::wstring& url)
{
    const std::wstring scheme = WinHttpUrl(url).GetScheme();
    return scheme == L"http" || scheme == L"https";
}
} // namespace

const Page* FindPage(const std::wstring& url)
{
    const bool isWeb = IsWebAddress(url);
    const std::wstring path = isWeb ? WinHttpUrl(url).GetUrlPath() : GetFileNameFromPath(url);
    for (const Page& page : Pages)
    {
        if (isWeb ? page.path == path : !page.fileName.empty() && EqualsIgnoringCase(page.fileName, path))
            return &page;
    }
    return nullptr;
}
} // namespace sandbox
