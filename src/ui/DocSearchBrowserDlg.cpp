#include "ui/DocSearchBrowserDlg.h"

#include "base/Json.h"
#include "base/Text.h"
#include "res/DialogIds.h"
#include "sdk/HostApp.h"
#include "ui/OpenLink.h"
#include "win/Guard.h"

#include <initializer_list>
#include <utility>

namespace
{
// Each named member that the answer holds sets its field: 1 for exactly "on", 0 for anything else.
void ReadSwitches(const Json::Value& answer, std::initializer_list<std::pair<const char*, bool*>> switches)
{
    for (const auto& [key, field] : switches)
    {
        if (answer.isMember(key))
        {
            const Json::Value& value = answer[key];
            *field = value.isString() && value.asString() == "on";
        }
    }
}
} // namespace

CDocSearchBrowserDlg::CDocSearchBrowserDlg(HWND parent)
    : CHtmlPageDlg(IDD_SERVICE_PAGE, parent, {this}, Guarded<BrowserCommandHandler>, Guarded<OpenLinkCallback, 0>)
{
}

std::wstring CDocSearchBrowserDlg::PageUrl() const
{
    return MultiByteToWideString(m_strPageUrl);
}

void CDocSearchBrowserDlg::PlaceWindow()
{
    if (m_nWidth == 0 || m_nHeight == 0)
        return;

    RECT frame{};
    const HWND mainFrame = HostAppGetMainFrameWindow();
    if (!mainFrame || !GetWindowRect(mainFrame, &frame))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &frame, 0);
    const int left = frame.left + (frame.right - frame.left - m_nWidth) / 2;
    const int top = frame.top + (frame.bottom - frame.top - m_nHeight) / 2;
    SetWindowPos(Handle(), nullptr, left, top, m_nWidth, m_nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDocSearchBrowserDlg::OnPageResult(const std::wstring& json)
{
    m_bAnswered = true;
    const Json::Value answer = ParseJson(WideToUtf8String(json));
    if (!answer.isObject())
        return;

    const std::wstring page = FindText(answer, "page").value_or(L"");
    if (page == L"setting")
    {
        ReadSwitches(answer, {{"sign_in", &m_bSignIn},
                              {"share_use_vtl", &m_bShareUse},
                              {"automatically_save", &m_bAutoSave},
                              {"dont_msg", &m_bDontShowAgain}});
    }
    else if (page == L"proceed")
    {
        ReadSwitches(answer, {{"signin", &m_bSignIn}, {"dont_msg", &m_bDontShowAgain}});
    }
}

void CDocSearchBrowserDlg::OnAboutPageResult(const std::wstring& json)
{
    const Json::Value answer = ParseJson(WideToUtf8String(json));
    if (answer.isObject())
        ReadSwitches(answer, {{"dont_msg", &m_bDontShowAgain}});
}
