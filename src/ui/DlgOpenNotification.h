#pragma once

#include "ui/HtmlPageDlg.h"

#include <string>

// The service's notifications in a small panel without caption or border that drops down from the ribbon's
// notification button. The host shows it, serves it from its own loop and destroys it when the drop-down closes; the
// next click makes the window again in the same object. Its page's script calls name the panel's server.
class CDlgOpenNotification : public CHtmlPageDlg
{
public:
    CDlgOpenNotification();

    // Makes the window, hidden, for the page and server given; false when there is one already.
    bool Create(const std::wstring& pageUrl, const std::wstring& domain);

    std::wstring m_strPageUrl;
    // In pixels; 0 keeps the template's size.
    int m_nWidth = 0;
    int m_nHeight = 0;

protected:
    std::wstring PageUrl() const override { return m_strPageUrl; }
    std::wstring Caption() const override { return {}; }
    void PlaceWindow() override;
    bool PreTranslateMessage(MSG& message) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The panel's size in pixels from the "w" and "h" of its address, which are logical pixels, on a screen of `dpi` dots
// per inch. A size that is missing, not a positive number or too large for a screen is 0.
SIZE NotificationPanelSize(const std::wstring& pageUrl, int dpi);

// Closes the notification button's drop-down, wherever the user is.
void CloseNotificationDropDown();
