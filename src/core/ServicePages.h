// The service's own pages, each in a modal page dialog over the host's main frame, and what their answers change.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class CDocSearchBrowserDlg;

enum class ServicePage
{
    Settings,
    SignIn,
};

// Where a page lies and the size that it asks for, in pixels at 96 dots per inch. A size of 0 keeps the dialog's
// template size.
struct PagePlacement
{
    std::string url; // in the ANSI code page, the encoding in which the dialog takes it
    int width = 0;
    int height = 0;
};

// The service's address of the page on the domain's server, or with an empty domain on the record end point's;
// without one, the copy that the host installs in the user's language, at its own fixed size.
PagePlacement FindServicePage(ServicePage page, const std::wstring& domain);

// The size that an address asks for with "w" and "h" in its query.
PagePlacement PlaceByQuery(const std::wstring& url);

// Runs a prepared dialog until its page or the user closes it. The controller runs them modally; whoever has another
// way of running a page (a scripted user, a replay) passes its own.
using PageDialogRunner = std::function<void(CDocSearchBrowserDlg&)>;
void RunPageDialogModally(CDocSearchBrowserDlg& dialog);

// The controller's service pages, with the runner of the dialog given.
void ShowSettingPage(const std::wstring& domain, const PageDialogRunner& run);
int ShowSignInPage(const std::wstring& domain, const std::string& loginType, const PageDialogRunner& run);
void ShowAboutPage(const std::wstring& url, const PageDialogRunner& run);
