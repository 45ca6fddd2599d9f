#include "sandbox/program/CommandSteps.h"

#include "base/Files.h"
#include "base/HostStrings.h"
#include "base/Json.h"
#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/DocumentActions.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/program/ServiceStandIns.h"
#include "sdk/VeltraTable.h"

#include <climits>
#include <sstream>

namespace sandbox
{
namespace
{
using State = LocalServiceControl::State;

struct Failure
{
    std::wstring_view name;
    void (*set)(int times);
};

constexpr Failure Failures[] = {
    {L"save", [](int times) { TheEditor().failSaves = times != 0; }},
    {L"upload",
     [](int times) {
         for (const char* operation : {"UploadcDocVersionInfo", "RegisterVersion"})
             TheServiceStandIns().site.Library().Fail(operation, times);
     }},
    {L"send", [](int times) { TheServiceStandIns().localService.Control().Fail("KLS_SendStorageData", times); }},
};

constexpr std::pair<std::wstring_view, State> States[] = {
    {L"running", State::Running},
    {L"stopped", State::Stopped},
    {L"absent", State::NotInstalled},
    {L"gone", State::Gone},
};

void SignIn(const CommandCall&)
{
    TheServiceStandIns().account.SignIn();
}

void SignOut(const CommandCall&)
{
    TheServiceStandIns().account.SignOut();
}

// "token": "token TEXT", the token of the user's sign-in, or "token" alone while the user is signed out.
void TellToken(const CommandCall&)
{
    const std::string& token = TheServiceStandIns().account.token;
    TheEditor().events.Emit(token.empty() ? "token" : "token " + token);
}

void OpenMessageCenter(const CommandCall&)
{
    TheServiceStandIns().account.OpenMessageCenter();
}

bool DomainHasAppId(const CommandCall&)
{
    const Hft veltra = TheEditor().tables.Find(VeltraTable);
    const CHostWideString domain(TheServiceStandIns().site.Address());
    return !AskBytes(VeltraGetAppId, veltra, domain.Get()).empty();
}

// "fail WHAT on|off"
void SetFailure(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    std::wstring name, state;
    words >> name >> state;
    if (state != L"on" && state != L"off")
        Fault("fail takes on or off");
    for (const Failure& failure : Failures)
    {
        if (failure.name == name)
            return failure.set(state == L"on" ? INT_MAX : 0);
    }
    Fault("fail takes save, upload or send");
}

// Runs `act` with the stand-in library that holds the operation: the local service library holds its exports and
// the service plug-in's entries, the service library every other operation.
template <typename Act>
auto WithHolder(const std::string& operation, Act act)
{
    ServiceStandIns& services = TheServiceStandIns();
    const bool local = operation.starts_with("KLS_") || operation == "startService" || operation == "stopService";
    return local ? act(services.localService.Control()) : act(services.site.Library());
}

// "hold OPERATION on|off|waiting|until-unload": the calls of the operation, named as the library exports it, wait, as
// for a server that does not answer, or go on again; "waiting" waits until one of them does; "until-unload" lets them
// go on once the unload takes back what the plug-in registered, so that the work behind them goes on while the plug-in
// unloads.
void HoldOperation(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    std::wstring operation, state;
    words >> operation >> state;
    if (operation.empty() || (state != L"on" && state != L"off" && state != L"waiting" && state != L"until-unload"))
        Fault("hold takes an operation and on, off, waiting or until-unload");
    if (state == L"waiting")
        return;
    const std::string name = WideToUtf8String(operation);
    WithHolder(name, [&](auto& library) { library.Hold(name, state != L"off"); });
    if (state == L"until-unload")
        TheEditor().tables.AtUnloadsFirstCall(
            [name] { WithHolder(name, [&](auto& library) { library.Hold(name, false); }); });
}

bool HeldCallIsWaiting(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    std::wstring operation, state;
    words >> operation >> state;
    return state != L"waiting" || WithHolder(WideToUtf8String(operation), [&](auto& library) {
                                      return library.WaitingCalls(WideToUtf8String(operation));
                                  }) > 0;
}

void SetLocalServiceState(const CommandCall& call)
{
    for (const auto& [name, state] : States)
    {
        if (name == call.argument)
            return TheServiceStandIns().localService.Control().SetState(state);
    }
    Fault("local-service takes running, stopped, absent or gone");
}

// The active document's id, as the plug-in uploaded it to the service.
std::string ActiveDocId()
{
    const Document active = TheEditor().activeDocument;
    std::string docId = active ? AskIdPaths(active).first : "";
    if (docId.empty())
        Fault("service needs an active document with a document id");
    return docId;
}

using Owner = ServiceControl::Owner;

constexpr std::pair<std::wstring_view, Owner> Owners[] = {
    {L"none", Owner::None},
    {L"other", Owner::Other},
    {L"user", Owner::User},
};

// "service owner none|other|user", "service owner-email none|ADDRESS", "service new-version allowed|denied": what
// the service holds of the active document.
void SetDocumentFacts(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    std::wstring fact, value;
    words >> fact >> value;
    ServiceControl& service = TheServiceStandIns().site.Library();
    if (fact == L"owner")
    {
        for (const auto& [name, owner] : Owners)
        {
            if (name == value)
                return service.SetOwner(ActiveDocId(), owner);
        }
        Fault("service owner takes none, other or user");
    }
    if (fact == L"owner-email" && !value.empty())
    {
        return service.SetOwnerEmail(ActiveDocId(),
                                     value == L"none" ? std::nullopt : std::optional(WideToUtf8String(value)));
    }
    if (fact == L"new-version" && (value == L"allowed" || value == L"denied"))
        return service.AllowNewVersion(ActiveDocId(), value == L"allowed");
    Fault("service takes owner none|other|user, owner-email none|ADDRESS or new-version allowed|denied");
}

// The plug-in has asked the local service for its notices.
bool NoticesAreSubscribed(const CommandCall&)
{
    return !TheServiceStandIns().localService.Control().Calls("KLS_SubscribeDocSearchNotice").empty();
}

// The local service says that the service no longer takes the token of the user's sign-in.
void RejectToken(const CommandCall&)
{
    ServiceStandIns& services = TheServiceStandIns();
    const std::wstring token = Utf8ToWideString(services.account.token);
    if (!services.localService.Control().PostUserTokenNotice(token, services.site.Address()))
        Fault("the user-token notice could not be posted");
}

// "notice [copy] [URL]": the local service announces a newer version of the active document. Its link downloads the
// version, or with "copy" is one to copy; without a link the notice offers to mail it. Each notice names a new
// version.
void AnnounceNewVersion(const CommandCall& call)
{
    const Document active = TheEditor().activeDocument;
    const auto [docId, versionId] = active ? AskIdPaths(active) : std::pair<std::string, std::string>{};
    if (docId.empty())
        Fault("notice needs an active document with ids");
    std::wistringstream words(call.argument);
    std::wstring link;
    words >> link;
    const bool toCopy = link == L"copy";
    if (toCopy)
        words >> link;
    if (toCopy && link.empty())
        Fault("notice copy takes a link");
    if (!link.empty() && link[0] == L'/')
        link = TheServiceStandIns().site.Address() + link;

    static int announced = 0; // for the script's thread
    const std::wstring number = std::to_wstring(++announced);
    const DocUpdateNotice notice{
        .message = L"A newer version of this document is available.",
        .link = link,
        .noticeText = link.empty() ? L"Version " + number + L" of the document is out." : L"",
        .docId = Utf8ToWideString(docId),
        .versionId = Utf8ToWideString(versionId),
        .newVersionId = TheServiceStandIns().site.Address() + L"/cVersionID/{NEWER-" + number + L"}",
        .linkType = toCopy ? 0 : 1,
    };
    if (!TheServiceStandIns().localService.Control().PostDocUpdateNotice(notice, true))
        Fault("the update notice could not be posted");
}

// "account servers 0|1|2", "account sign-in refused|allowed", "account second sign-in|sign-out": what the account
// plug-in reports and does.
void SetAccountFacts(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    std::wstring fact, value;
    words >> fact >> value;
    AccountPlugin& account = TheServiceStandIns().account;
    if (fact == L"servers" && (value == L"0" || value == L"1" || value == L"2"))
    {
        account.serverCount = value[0] - L'0';
        return;
    }
    if (fact == L"sign-in" && (value == L"refused" || value == L"allowed"))
    {
        account.refusesSignIn = value == L"refused";
        return;
    }
    if (fact == L"second" && (value == L"sign-in" || value == L"sign-out"))
        return value == L"sign-in" ? account.SignInToSecond() : account.SignOutOfSecond();
    Fault("account takes servers 0|1|2, sign-in refused|allowed or second sign-in|sign-out");
}

// "serve [stalled] [foreign] PATH FILE": the service's web server hands out the file's bytes at PATH, as a download
// named after the path's last part, to a request with the user's current token. A stalled one sends half of them and
// then stays silent; a foreign one stands for another site's file, which anybody gets.
void ServeFile(const CommandCall& call)
{
    std::wstring argument = call.argument;
    const auto takeWord = [&](std::wstring_view word) {
        const bool taken = argument.starts_with(word);
        if (taken)
            argument.erase(0, word.size());
        return taken;
    };
    const bool stalled = takeWord(L"stalled ");
    const bool foreign = takeWord(L"foreign ");
    const size_t space = argument.find(L' ');
    const std::wstring path = argument.substr(0, space);
    const std::optional<std::string> content =
        space == std::wstring::npos ? std::nullopt : ReadWholeFile(WindowsPath(argument.substr(space + 1)));
    if (path.empty() || path[0] != L'/' || !content)
        Fault("serve takes a path that starts with / and a file that can be read");
    const std::string name = WideToUtf8String(path.substr(path.rfind(L'/') + 1));
    WebResponse response = WebResponse::File(WebResponse::DownloadHeaders(name, content->size()), 0);
    response.bytes += stalled ? content->substr(0, content->size() / 2) : *content;
    response.thenStalls = stalled;
    TheServiceStandIns().otherPort->Serve(WideToUtf8String(path), response);
    if (foreign)
        return TheServiceStandIns().site.Web().Serve(WideToUtf8String(path), std::move(response));
    TheServiceStandIns().site.ServeDownload(WideToUtf8String(path), std::move(response));
}

// "header PATH LINE": the response that "serve" gave the path gets the header line before its others.
void AddResponseHeader(const CommandCall& call)
{
    const size_t space = call.argument.find(L' ');
    if (space == std::wstring::npos || call.argument[0] != L'/' ||
        !TheServiceStandIns().site.Web().AddHeader(WideToUtf8String(call.argument.substr(0, space)),
                                                   WideToUtf8String(call.argument.substr(space + 1))))
        Fault("header takes a path that serve gave a response and a header line");
}

// "download URL": the editor hands over a "FileLink" request for the link and the token of the user's sign-in (empty
// while the user is signed out), in a request file of ANSI text. A link that starts with / is on the service's web
// server.
void HandOverFileLink(const CommandCall& call)
{
    std::wstring link = call.argument;
    if (!link.empty() && link[0] == L'/')
        link = TheServiceStandIns().site.Address() + link;
    Json::Value request;
    request["filelink"] = JsonString(link);
    request["token"] = TheServiceStandIns().account.token;
    wchar_t folder[MAX_PATH] = {};
    wchar_t file[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"fl", 0, file);
    if (!WriteWholeFile(file, WideToMultiByteString(Utf8ToWideString(WriteCompactJson(request)))))
        Fault("the file-link request cannot be written");
    TheEditor().HoldCommandValue("FileLink", file);
}

// "web-requests": an event "web-request LINE" with the request line of each request that the service's web server
// got, in their order, and then "other-port-request LINE" for each that came to the other port of its host.
void TellWebRequests(const CommandCall&)
{
    for (const std::string& request : TheServiceStandIns().site.Web().Requests())
        TheEditor().events.Emit("web-request " + request.substr(0, request.find("\r\n")));
    for (const std::string& request : TheServiceStandIns().otherPort->Requests())
        TheEditor().events.Emit("other-port-request " + request.substr(0, request.find("\r\n")));
}

constexpr Command Commands[] = {
    {"serve", nullptr, ServeFile},
    {"header", nullptr, AddResponseHeader},
    {"web-requests", nullptr, TellWebRequests},
    {"download", nullptr, HandOverFileLink},
    {"sign-in", nullptr, SignIn, DomainHasAppId},
    {"token-rejected", NoticesAreSubscribed, RejectToken},
    {"notice", NoticesAreSubscribed, AnnounceNewVersion},
    {"account", nullptr, SetAccountFacts},
    {"sign-out", nullptr, SignOut},
    {"token", nullptr, TellToken},
    {"message-center", nullptr, OpenMessageCenter},
    {"fail", nullptr, SetFailure},
    {"hold", nullptr, HoldOperation, HeldCallIsWaiting},
    {"local-service", nullptr, SetLocalServiceState},
    {"service", nullptr, SetDocumentFacts},
};
} // namespace

std::span<const Command> ServiceCommands()
{
    return Commands;
}
} // namespace sandbox
