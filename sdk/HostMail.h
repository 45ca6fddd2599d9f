// The host's e-mail utility, which hands a message with an attachment to the user's own mail program.
#pragma once

#include "sdk/HostStrings.h"

#include <windows.h>

#include <cstddef>

// The host may keep the record after the call, so the caller keeps it until the process ends.
struct KR_EmailUtilSendMailCallbacksRec
{
    int size = sizeof(*this);
    HWND clientData{}; // the window that the mail belongs to
    void (*reserved[5])(){};
};
static_assert(sizeof(KR_EmailUtilSendMailCallbacksRec) == 0x1C);
static_assert(offsetof(KR_EmailUtilSendMailCallbacksRec, reserved) == 8);

// Each text may be empty, none may be null. The two flags ask the host to use the system's mail program and to show
// the message to the user before it goes. The outputs are the host's account of the send.
inline constexpr HostOp<Table::Extension, Ours(8),
                        int(const wchar_t* to, const wchar_t* cc, const wchar_t* bcc, const wchar_t* subject,
                            const wchar_t* body, const wchar_t* attachmentPath, const wchar_t* attachmentName,
                            HWND parent, int useSystemClient, int showMessage, KR_EmailUtilSendMailCallbacksRec*,
                            int* status, int* errorCode, WideString* errorText)>
    HostExtSendMail;
