#pragma once

#include "ui/HtmlPageDlg.h"

#include <string>

// The dialog of the service's settings, sign-in, about and first-use pages. The opener sets the address, size and
// caption; the page answers through the bridge, and the opener reads the answer fields afterwards.
class CDocSearchBrowserDlg : public CHtmlPageDlg
{
public:
    explicit CDocSearchBrowserDlg(HWND parent);

    // In the ANSI code page, as the service's addresses come.
    void SetUrl(std::string url) { m_strPageUrl = std::move(url); }

    std::string m_strPageUrl;
    int m_nWidth = 0; // outer size in pixels; the template's unless both are given
    int m_nHeight = 0;
    std::wstring m_strTitle;
    std::wstring m_strProceedType = L"show_dmsg";

    bool m_bAnswered = false; // the settings or sign-in page answered
    bool m_bSignIn = false;
    bool m_bDontShowAgain = false;
    bool m_bAutoSave = true;
    bool m_bShareUse = false;

    // The page's answers: "VeltraSettings" and "WelcomeDontShowAgain".
    void OnPageResult(const std::wstring& json);
    void OnAboutPageResult(const std::wstring& json);

protected:
    std::wstring PageUrl() const override;
    std::wstring Caption() const override { return m_strTitle; }
    void PlaceWindow() override;
};
