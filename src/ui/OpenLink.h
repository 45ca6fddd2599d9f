#pragma once

#include <string>

// The domain of the server that the service library knows on the page's site; empty for a page that is no such
// server's. Only such a page may show in a view that answers script calls: those hand out what is the user's, and the
// view answers for this server.
std::wstring ServerOfServicePage(const std::wstring& url);
bool IsServicePage(const std::wstring& url);

// Keeps a page that is not the service's out of such a view: the user's browser opens it instead when it is a web or
// mail address, else nothing does. False, with nothing done, for a page of the service, whose rules are the caller's.
bool KeepOffServicePageOut(const std::wstring& url);

// The link procedure of a view's callbacks: every link that a page follows opens in the user's browser instead, when
// it is a web or mail address, and never in the view.
int OpenLinkCallback(void* clientData, int reserved, const wchar_t* url, int* handled);

// The link procedure of the page dialogs that follow the service's own links, as the registration page does: any
// other link is kept out as above.
int FollowServiceLinksOnly(void* clientData, int reserved, const wchar_t* url, int* handled);
