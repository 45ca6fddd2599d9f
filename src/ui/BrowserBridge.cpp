#include "ui/BrowserBridge.h"

#include "base/Files.h"
#include "base/HostFacts.h"
#include "base/Json.h"
#include "base/Text.h"
#include "core/GlobalHandler.h"
#include "core/PluginInterface.h"
#include "core/VeltraApp.h"
#include "download/DownloadListMgr.h"
#include "localservice/TrackerWnd.h"
#include "localservice/UpdateNotices.h"
#include "sdk/HostDocument.h"
#include "service/CloudLogin.h"
#include "service/ProductInfo.h"
#include "service/ServiceUrls.h"
#include "service/VeltraServerManager.h"
#include "tracking/DomainAccess.h"
#include "tracking/DomainApiRecordMap.h"
#include "tracking/OpenDocuments.h"
#include "tracking/ServerList.h"
#include "ui/DocHomePageView.h"
#include "ui/DocSearchBrowserDlg.h"
#include "ui/HtmlOpenMessageDlg.h"
#include "ui/HtmlPublishUpdateDlg.h"
#include "ui/Mail.h"
#include "ui/PageFileBlocks.h"
#include "win/ModuleState.h"
#include "win/ScopeGuard.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace
{
// What a command gives the page; nothing leaves the reply as it came.
using Reply = std::optional<std::wstring>;

const std::wstring True = L"True";
const std::wstring False = L"False";

// The server's notice that the user's sign-in is no longer valid.
constexpr int SignInInvalidError = 100007;

template <typename Kind>
Kind* ViewAs(const BrowserContext& context)
{
    const auto* const view = std::get_if<Kind*>(&context.view);
    return view ? *view : nullptr;
}

const std::wstring* ServerOf(const BrowserContext& context)
{
    const auto* const server = std::get_if<ServerText>(&context.view);
    return server ? &server->server : nullptr;
}

// A registration or service page dialog, which the closing commands end.
Dialog* PageDialog(const BrowserContext& context)
{
    if (auto* const registration = ViewAs<CHtmlPublishUpdateDlg>(context))
        return registration;
    return ViewAs<CDocSearchBrowserDlg>(context);
}

// Posted, so that the page's call returns before its dialog goes. A dialog that is not running has nothing to close.
void PostClose(const Window& dialog)
{
    if (dialog.Handle())
        PostMessageW(dialog.Handle(), WM_CLOSE, 0, 0);
}

void SendCancel(const Window& dialog)
{
    if (dialog.Handle())
        SendMessageW(dialog.Handle(), WM_COMMAND, IDCANCEL, 0);
}

Reply Answer(bool yes)
{
    return yes ? True : False;
}

Reply NonEmptyOrFalse(const std::wstring& json)
{
    return json.empty() ? False : json;
}

Reply ChangeOwner(const BrowserContext&, const std::wstring& docIdUrl)
{
    std::vector<TrackedDocRecord> owned;
    for (const TrackedDocRecord& record : theApp.m_openDocs)
    {
        if (record.docIdUrl == docIdUrl)
            owned.push_back(record);
    }
    // The look-ups block, and the list may change meanwhile: each answer goes to the record as it is then, and none to
    // a document that has closed.
    for (TrackedDocRecord& record : owned)
    {
        const std::optional<std::string> owner =
            CVeltraServerManager::GetDocOwnerID(record.domain, WideToMultiByteString(record.docIdUrl));
        if (owner && IsDocumentListed(record.doc))
        {
            TrackedDocRecord current = theApp.GetDocRecord(record.doc);
            current.ownerUserId = *owner;
            theApp.SetDocRecord(std::move(current));
        }
    }
    return True;
}

Reply OpenFile(const BrowserContext&, const std::wstring& path)
{
    HostDocOpen(path.c_str(), 0, 1, 1);
    return True;
}

Reply IsFileExist(const BrowserContext&, const std::wstring& path)
{
    return Answer(PathExists(path));
}

Reply GetVersionInfo(const BrowserContext& context, const std::wstring&)
{
    auto* const dialog = ViewAs<CHtmlPublishUpdateDlg>(context);
    if (!dialog)
        return False;
    const std::wstring info = dialog->BuildDocVersionInfoJson();
    dialog->m_bVersionHandedOut = dialog->m_bVersionHandedOut || !info.empty();
    return NonEmptyOrFalse(info);
}

Reply GetUploadDocPath(const BrowserContext& context, const std::wstring&)
{
    const auto* const dialog = ViewAs<CHtmlPublishUpdateDlg>(context);
    return dialog ? NonEmptyOrFalse(dialog->BuildUploadDocPathJson()) : False;
}

Reply CloseWindow(const BrowserContext& context, const std::wstring& closeType)
{
    auto* const dialog = ViewAs<CHtmlPublishUpdateDlg>(context);
    if (!dialog)
        return False;
    dialog->m_strCloseType = closeType;
    PostClose(*dialog);
    return True;
}

Reply SetRegisterSuccessMsg(const BrowserContext& context, const std::wstring& message)
{
    auto* const dialog = ViewAs<CHtmlPublishUpdateDlg>(context);
    if (dialog)
        dialog->m_strSuccessMsg = message;
    return Answer(dialog != nullptr);
}

Reply SetSVersionID(const BrowserContext&, const std::wstring&)
{
    return True;
}

Reply CloseWindowForOpenMessage(const BrowserContext& context, const std::wstring&)
{
    const Dialog* const dialog = PageDialog(context);
    if (dialog)
        PostClose(*dialog);
    return Answer(dialog != nullptr);
}

Reply SetUpdateNotice(const BrowserContext& context, const std::wstring& number)
{
    if (auto* const dialog = ViewAs<CHtmlPublishUpdateDlg>(context))
        dialog->m_nUpdateNotice = LeadingNumber(WideToUtf8String(number));
    return True;
}

Reply CancelPageDialog(const BrowserContext& context, const std::wstring&)
{
    if (const Dialog* const dialog = PageDialog(context))
        SendCancel(*dialog);
    return False;
}

Reply SignInVeltra(const BrowserContext& context, const std::wstring&)
{
    const std::wstring* const server = ServerOf(context);
    if (!server || !IsLoginPluginReady())
        return False;
    // The page asked for this sign-in, and reloading it now would pull the page from under its own script.
    CDocHomePageView& homePage = CDocHomePageView::GetInstance();
    homePage.m_bReloadOnSignIn = false;
    const ScopeGuard reloadAgain([&] { homePage.m_bReloadOnSignIn = true; });
    if (!GetActiveDocLoginState(*server, 0))
        return False;
    return CCloudLogin::GetAccount(*server).token;
}

Reply GetFileContentInBlocks(const BrowserContext& context, const std::wstring& request)
{
    // Only the copy that the running registration is to upload may be read.
    const auto* const dialog = ViewAs<CHtmlPublishUpdateDlg>(context);
    return dialog ? ReadFileBlockCommand(request, dialog->m_uploadRecord.filePath) : std::nullopt;
}

Reply EmbeddedLuRd(const BrowserContext&, const std::wstring&)
{
    return GetAppNameW();
}

Reply SendClientMail(const BrowserContext&, const std::wstring& request)
{
    MailRequestParties parties;
    if (ParseMailParamAndSend(WideToUtf8String(request), parties) && parties.attachmentMissing)
        ShowMailErrorMessage(parties.filename, parties.username, parties.to);
    return False;
}

Reply VeltraSettings(const BrowserContext& context, const std::wstring& answer)
{
    if (auto* const dialog = ViewAs<CDocSearchBrowserDlg>(context))
    {
        dialog->OnPageResult(answer);
        SendCancel(*dialog);
    }
    return False;
}

Reply ProceedType(const BrowserContext& context, const std::wstring&)
{
    const auto* const dialog = ViewAs<CDocSearchBrowserDlg>(context);
    return dialog ? Reply(dialog->m_strProceedType) : std::nullopt;
}

Reply GetAppProductInfo(const BrowserContext&, const std::wstring&)
{
    return Utf8ToWideString(GetProductInfoJson());
}

Reply GetErrorFromServer(const BrowserContext& context, const std::wstring& code)
{
    const std::wstring* const server = ServerOf(context);
    if (server && LeadingNumber(WideToUtf8String(code)) == SignInInvalidError)
    {
        auto notice = std::make_unique<PageServerNotice>(*server);
        if (PostTrackerMessage(WM_USER_TOKEN_NOTICE, static_cast<WPARAM>(TokenNotice::ServerError),
                               reinterpret_cast<LPARAM>(notice.get())))
            static_cast<void>(notice.release());
    }
    return L"";
}

Reply InitVWSInfoSetNotShow(const BrowserContext&, const std::wstring& number)
{
    SetInitPromptSuppressed(LeadingNumber(WideToUtf8String(number)));
    return False;
}

Reply VeltraLogInWndType(const BrowserContext&, const std::wstring&)
{
    return MultiByteToWideString(CGlobalHandler::GetInstance().m_strLoginType);
}

Reply GetToken(const BrowserContext& context, const std::wstring&)
{
    const std::wstring* const server = ServerOf(context);
    return server ? Reply(MultiByteToWideString(GetDomainUserToken(*server))) : std::nullopt;
}

Reply GetVersionID(const BrowserContext&, const std::wstring&)
{
    return CDocHomePageView::GetInstance().GetVersionID();
}

Reply NotifiOpenMessageCenter(const BrowserContext&, const std::wstring& argument)
{
    if (const Json::Value request = ParseJson(WideToUtf8String(argument)); request.isObject())
        DeferUntilFrameEnabled(asWString(FindMember(request, "url")));
    return False;
}

Reply WelcomeTryItNow(const BrowserContext& context, const std::wstring& plugin)
{
    if (Dialog* const dialog = PageDialog(context))
        dialog->EndDialog(IDOK);
    PostTrackerMessage(WM_TRACKER_SET_REVIEW_PLUGIN_KEY, static_cast<WPARAM>(CGlobalHandler::GetJsPluginType(plugin)));
    return True;
}

Reply WelcomeDontShowAgain(const BrowserContext& context, const std::wstring& answer)
{
    if (auto* const dialog = ViewAs<CDocSearchBrowserDlg>(context))
        dialog->OnAboutPageResult(answer);
    return True;
}

// A link on the site of the page's server comes with the token that the service asks for; a link to any other site
// goes as it is, since the token is no other site's to see.
Reply DownLoadFile(const BrowserContext& context, const std::wstring& argument)
{
    std::wstring link;
    if (const Json::Value request = ParseJson(WideToUtf8String(argument)); request.isObject())
        link = asWString(FindMember(request, "filelink"));
    if (const std::wstring* const server = ServerOf(context); server && IsOnServer(link, *server))
        link = AppendAccessToken(std::move(link), MultiByteToWideString(GetDomainUserToken(*server)));
    if (CDownloadPDFManage* const manager = GetDownloadListMgr())
        manager->DownloadLink(std::move(link));
    return True;
}

Reply AllMessagesAreChecked(const BrowserContext&, const std::wstring& argument)
{
    DomainApiRecordMap& records = DomainApiRecordMap::GetInstance();
    bool pending = false;
    if (const Json::Value request = ParseJson(WideToUtf8String(argument)); request.isObject())
    {
        // Only a known server's record, however the page writes its address.
        if (const auto domain = FindDomainOfSite(asWString(FindMember(request, "url"))))
            records.Update(*domain, [](DomainApiRecord& record) { record.untreatedNotify = 0; });
        pending = records.TotalUntreatedNotify() > 0;
    }
    else
    {
        records.ClearUntreatedNotify();
    }
    CGlobalHandler::GetInstance().ShowVeltraNotification(pending);
    return False;
}

Reply SignOutVeltra(const BrowserContext& context, const std::wstring&)
{
    if (const std::wstring* const server = ServerOf(context))
        CCloudLogin::SignOut(*server);
    return False;
}

Reply GetMutliServerLoginData(const BrowserContext& context, const std::wstring&)
{
    return ServerListToJson(ServerOf(context));
}

struct Command
{
    std::wstring_view name;
    Reply (*run)(const BrowserContext& context, const std::wstring& argument);
};

// The commands of category "Veltra". Names are the pages' own, misspellings included.
constexpr Command VeltraCommands[] = {
    {L"OpenFile", OpenFile},
    {L"IsFileExist", IsFileExist},
    {L"GetVersionInfo", GetVersionInfo},
    {L"GetUploadDocPath", GetUploadDocPath},
    {L"CloseWindow", CloseWindow},
    {L"SetRegisterSuccessMsg", SetRegisterSuccessMsg},
    {L"SetSVersionID", SetSVersionID},
    {L"CloseWindowForOpenMessage", CloseWindowForOpenMessage},
    {L"SetUpdateNotice", SetUpdateNotice},
    {L"ClosePrivacyWindow", CancelPageDialog},
    {L"CloseWelcomeSecondWindow", CancelPageDialog},
    {L"CloseVWSNoteWindow", CancelPageDialog},
    {L"SignInVeltra", SignInVeltra},
    {L"GetFileContentInBlocks", GetFileContentInBlocks},
    {L"Embedded_Lu_Rd", EmbeddedLuRd},
    {L"SendClientMail", SendClientMail},
    {L"VeltraSettings", VeltraSettings},
    {L"ProceedType", ProceedType},
    {L"GetAppProductInfo", GetAppProductInfo},
    {L"GetErrorFromServer", GetErrorFromServer},
    {L"InitVWSInfoSetNotShow", InitVWSInfoSetNotShow},
    {L"VeltraLogInWndType", VeltraLogInWndType},
    {L"GetVersionID", GetVersionID},
    {L"GetToken", GetToken},
    {L"NotifiOpenMessageCenter", NotifiOpenMessageCenter},
    {L"WelcomeTryItNow", WelcomeTryItNow},
    {L"WelcomeDontShowAgain", WelcomeDontShowAgain},
    {L"DownLoadFile", DownLoadFile},
    {L"AllMessagesAreChecked", AllMessagesAreChecked},
    {L"SignOutVeltra", SignOutVeltra},
    {L"GetMutliServerLoginData", GetMutliServerLoginData},
};

Reply RunCommand(const BrowserContext& context, const std::wstring& category, const std::wstring& command,
                 const std::wstring& argument)
{
    if (EqualsIgnoringCase(category, L"VeltraDRM"))
        return EqualsIgnoringCase(command, L"ChangeOwner") ? ChangeOwner(context, argument) : False;
    if (!EqualsIgnoringCase(category, L"Veltra"))
        return False;
    for (const Command& row : VeltraCommands)
    {
        if (EqualsIgnoringCase(command, row.name))
            return row.run(context, argument);
    }
    return False;
}

// Every script call is first shown to the other plug-ins' handlers, whose answers do not count.
void TellHandlers(const wchar_t* category, const wchar_t* command, const wchar_t* argument)
{
    if (theApp.m_pPluginInterface)
        theApp.m_pPluginInterface->OnBrowserCommand(category, command, argument);
}

void SetReply(WideString reply, const Reply& text)
{
    if (reply && text)
        HostWideStringSetText(reply, text->c_str());
}

const BrowserContext& ContextOf(void* clientData)
{
    static const BrowserContext none{};
    return clientData ? *static_cast<const BrowserContext*>(clientData) : none;
}
} // namespace

void BrowserCommandHandler(void* clientData, const wchar_t* category, const wchar_t* command, const wchar_t* argument,
                           WideString reply)
{
    const ModuleState moduleState;
    TellHandlers(category, command, argument);
    SetReply(reply,
             RunCommand(ContextOf(clientData), TextOrEmpty(category), TextOrEmpty(command), TextOrEmpty(argument)));
}

void BrowserCloseWindowCommand(void* clientData, const wchar_t* category, const wchar_t* command,
                               const wchar_t* argument, WideString reply)
{
    const ModuleState moduleState;
    TellHandlers(category, command, argument);
    if (!EqualsIgnoringCase(TextOrEmpty(command), L"CloseWindow"))
        return;
    auto* const dialog = ViewAs<CHtmlOpenMessageDlg>(ContextOf(clientData));
    if (dialog)
    {
        dialog->m_strCloseType = TextOrEmpty(argument);
        PostClose(*dialog);
    }
    SetReply(reply, Answer(dialog != nullptr));
}
