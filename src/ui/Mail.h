// Mail requests: someone asked for a tracked file that this user holds, and it goes to them through the user's own
// mail program. A request is a JSON object {"to", "username", "ccList", "title", "body", "filename", "path"} that comes
// from a page or in a request file; every member is optional. Request files are ANSI code-page text, and are deleted
// once they have been read, whatever they hold.
#pragma once

#include <optional>
#include <string>

// What the user is told when the requested file is gone.
struct MailRequestParties
{
    std::wstring to;       // the recipient's address
    std::wstring username; // the name of the person who asked for the file
    std::wstring filename; // the attachment's name
    bool attachmentMissing = false;
};

// Hands the mail to the host unless nothing exists at its "path". False, with nothing sent, for a text that is no JSON
// object; `parties` is filled otherwise.
bool ParseMailParamAndSend(const std::string& json, MailRequestParties& parties);

// Tells the user that the file could not be found, and whom to send it to by hand.
void ShowMailErrorMessage(const std::wstring& filename, const std::wstring& username, const std::wstring& to);

// Sends the mail that the request file asks for, or tells the user why not. Nothing happens when it cannot be read.
void SendMailFromRequestFile(const std::wstring& path);

// A download link of the service and the user token that goes with it.
struct FileLinkRequest
{
    std::wstring link;
    std::wstring token;
};

// Nothing for a text that is no JSON object; an absent member reads as empty. The token is never logged.
std::optional<FileLinkRequest> ParseFileLinkParam(const std::string& json);

// Nothing when the file cannot be read or holds no JSON object. The file's text is not logged, as it holds the token.
std::optional<FileLinkRequest> ReadFileLinkRequestFile(const std::wstring& path);
