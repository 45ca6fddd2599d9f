#include "base/Files.h"
#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/services/Services.h"
#include "sdk/HostMail.h"

namespace sandbox
{
namespace
{
std::wstring Required(const wchar_t* text)
{
    if (!text)
        Fault("a mail was handed over with a null text");
    return text;
}

// "mail to=TO cc=CC subject=SUBJECT attachment=PATH exists|missing"; the body may take several lines, so only the
// record holds it.
int SendMail(const wchar_t* to, const wchar_t* cc, const wchar_t* bcc, const wchar_t* subject, const wchar_t* body,
             const wchar_t* attachmentPath, const wchar_t* attachmentName, HWND parent, int useSystemClient,
             int showMessage, KR_EmailUtilSendMailCallbacksRec* callbacks, int* status, int* errorCode,
             WideString* errorText)
{
    if (!callbacks || callbacks->size != sizeof(KR_EmailUtilSendMailCallbacksRec))
        Fault("a mail was handed over without its callback record");
    if (!IsWindow(parent) || callbacks->clientData != parent)
        Fault("a mail was handed over without the window that it belongs to");
    if (useSystemClient != 1 || showMessage != 1)
        Fault("a mail was to be sent past the user's own mail program");
    if (!status || !errorCode || !errorText)
        Fault("a mail was handed over without the outputs of the send");
    ObjectOf(*errorText).clear();
    *status = 0;
    *errorCode = 0;

    SentMail mail{Required(to),
                  Required(cc),
                  Required(bcc),
                  Required(subject),
                  Required(body),
                  Required(attachmentPath),
                  Required(attachmentName),
                  parent,
                  false};
    mail.attachmentExists = PathExists(mail.attachmentPath);
    TheEditor().events.Emit("mail to=" + WideToUtf8String(mail.to) + " cc=" + WideToUtf8String(mail.cc) + " subject=" +
                            WideToUtf8String(mail.subject) + " attachment=" + WideToUtf8String(mail.attachmentPath) +
                            (mail.attachmentExists ? " exists" : " missing"));
    TheEditor().mails.push_back(std::move(mail));
    return 1;
}
} // namespace

void ServeMail(HostTables& tables)
{
    tables.Serve(HostExtSendMail, "HostExtSendMail", SendMail);
}
} // namespace sandbox
