// The page command bridge: what the service's pages ask of the plug-in from their scripts.
#pragma once

#include "sdk/HostStrings.h"

#include <string>
#include <variant>

class CHtmlPublishUpdateDlg;
class CDocSearchBrowserDlg;
class CHtmlOpenMessageDlg;

// The server that a tab or a panel shows a page of, as the account plug-in and the domain records name it.
struct ServerText
{
    std::wstring server;
};

// What a view hands back with each script call, so that a command acts only on the kind of view that it is for. The
// view keeps it alive, at a fixed address, for as long as it lives.
struct BrowserContext
{
    std::variant<std::monostate, CHtmlPublishUpdateDlg*, CDocSearchBrowserDlg*, CHtmlOpenMessageDlg*, ServerText> view;
};

// The script-command procedures of a view's callbacks; the client data is a BrowserContext. The first serves the page
// dialogs, tabs and panels; the second only the open message's dialog, which can do nothing but close.
void BrowserCommandHandler(void* clientData, const wchar_t* category, const wchar_t* command, const wchar_t* argument,
                           WideString reply);
void BrowserCloseWindowCommand(void* clientData, const wchar_t* category, const wchar_t* command,
                               const wchar_t* argument, WideString reply);
