#include "ui/Mail.h"

#include "base/Files.h"
#include "base/HostResources.h"
#include "base/HostStrings.h"
#include "base/Json.h"
#include "base/MessageBoxes.h"
#include "base/Text.h"
#include "base/TraceLog.h"
#include "res/StringIds.h"
#include "sdk/HostApp.h"
#include "sdk/HostMail.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace
{
struct MailRequest
{
    MailRequestParties parties;
    std::wstring ccList;
    std::wstring title;
    std::wstring body;
    std::wstring path;
};

// Absent, null and unreadable members are empty; numbers read as their decimal text.
std::wstring MemberText(const Json::Value& request, std::string_view key)
{
    std::wstring text = FindText(request, key).value_or(L"");
    TraceLogW(L"ParseMailParamAndSend %s=[%s]", key, text);
    return text;
}

MailRequest ReadMailRequest(const Json::Value& request)
{
    MailRequest mail;
    mail.parties.to = MemberText(request, "to");
    mail.parties.username = MemberText(request, "username");
    mail.ccList = MemberText(request, "ccList");
    mail.title = MemberText(request, "title");
    mail.body = MemberText(request, "body");
    mail.parties.filename = MemberText(request, "filename");
    mail.path = MemberText(request, "path");
    return mail;
}

// The host may call through the record after the send, so it lives until the process ends.
KR_EmailUtilSendMailCallbacksRec& MailCallbacks()
{
    static KR_EmailUtilSendMailCallbacksRec record;
    return record;
}

// The host tells nothing back that we act on: a send that failed is the mail program's to report.
void SendMailThroughHost(HWND parent, const MailRequest& mail)
{
    constexpr int UseSystemClient = 1;
    constexpr int ShowMessage = 1;
    KR_EmailUtilSendMailCallbacksRec& callbacks = MailCallbacks();
    callbacks.clientData = parent;
    int status = 0;
    int errorCode = 0;
    CHostWideString errorText;
    // The copy list goes where the host takes copies; there are no blind copies.
    HostExtSendMail(mail.parties.to.c_str(), mail.ccList.c_str(), L"", mail.title.c_str(), mail.body.c_str(),
                    mail.path.c_str(), mail.parties.filename.c_str(), parent, UseSystemClient, ShowMessage, &callbacks,
                    &status, &errorCode, errorText.Out());
}

std::optional<Json::Value> ParseRequestObject(const std::string& json)
{
    Json::Value request = ParseJson(json);
    if (request.isObject())
        return request;
    TraceLogW(L"ParseMailParamAndSend Failed");
    return std::nullopt;
}

// The file's text in UTF-8. It is deleted once it was read, so that a request is served once.
std::optional<std::string> TakeRequestFile(const std::wstring& path)
{
    std::optional<std::string> content = ReadWholeFile(path);
    if (!content)
        return std::nullopt;
    DeleteFileW(path.c_str());
    // The text ends at its first zero, as the host's string would.
    content->resize(std::string_view(content->c_str()).size());
    return WideToUtf8String(MultiByteToWideString(*content));
}

// Fills the places of a translated template: "%s%[n]" takes the n-th value, so that a language may reorder them, and a
// bare "%s" the next one. Every other "%" stays as it is.
std::wstring FillNumberedPlaces(std::wstring_view text, std::initializer_list<std::wstring_view> values)
{
    const std::vector<std::wstring_view> given(values);
    constexpr std::wstring_view place = L"%s";
    constexpr std::wstring_view numberStart = L"%[";
    std::wstring result;
    size_t next = 0;
    for (size_t at = text.find(place); at != text.npos; at = text.find(place))
    {
        result.append(text.substr(0, at));
        text.remove_prefix(at + place.size());
        size_t index = next++;
        if (text.starts_with(numberStart))
        {
            const size_t close = text.find(L']');
            const std::wstring_view digits = text.substr(numberStart.size(), close - numberStart.size());
            if (close != text.npos && !digits.empty() &&
                std::all_of(digits.begin(), digits.end(), [](wchar_t c) { return std::iswdigit(c); }))
            {
                index = static_cast<size_t>(std::wcstol(std::wstring(digits).c_str(), nullptr, 10)) - 1;
                text.remove_prefix(close + 1);
            }
        }
        if (index < given.size())
            result.append(given[index]);
    }
    return result.append(text);
}
} // namespace

bool ParseMailParamAndSend(const std::string& json, MailRequestParties& parties)
{
    const std::optional<Json::Value> request = ParseRequestObject(json);
    if (!request)
        return false;
    const MailRequest mail = ReadMailRequest(*request);
    parties = mail.parties;
    if (!PathExists(mail.path))
    {
        parties.attachmentMissing = true;
        return true;
    }
    TraceLogW(L"Run Client Mail");
    SendMailThroughHost(HostAppGetMainFrameWindow(), mail);
    return true;
}

void ShowMailErrorMessage(const std::wstring& filename, const std::wstring& username, const std::wstring& to)
{
    const std::wstring person = username.empty() ? to : username + L"(" + to + L")";
    const std::wstring text =
        FillNumberedPlaces(LoadHostCString(IDS_REQUESTED_FILE_NOT_FOUND), {filename, person, person});
    HostMessageBox(text, nullptr, MB_OK, GetParentWindow());
}

void SendMailFromRequestFile(const std::wstring& path)
{
    const std::optional<std::string> json = TakeRequestFile(path);
    if (!json)
        return;
    TraceLogW(L"SendMailFromRequestFile Content=[%s]", Utf8ToWideString(*json));
    MailRequestParties parties;
    if (ParseMailParamAndSend(*json, parties) && parties.attachmentMissing)
        ShowMailErrorMessage(parties.filename, parties.username, parties.to);
}

std::optional<FileLinkRequest> ParseFileLinkParam(const std::string& json)
{
    const std::optional<Json::Value> request = ParseRequestObject(json);
    if (!request)
        return std::nullopt;
    FileLinkRequest parsed;
    parsed.link = FindText(*request, "filelink").value_or(L"");
    TraceLogW(L"ParseFileLinkParam filelink=[%s]", parsed.link);
    parsed.token = FindText(*request, "token").value_or(L"");
    return parsed;
}

std::optional<FileLinkRequest> ReadFileLinkRequestFile(const std::wstring& path)
{
    const std::optional<std::string> json = TakeRequestFile(path);
    return json ? ParseFileLinkParam(*json) : std::nullopt;
}
