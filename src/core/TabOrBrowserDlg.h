#pragma once

#include "ui/PNGStatic.h"
#include "win/Dialog.h"

// Asks whether the service's pages open in a host tab or in the user's browser, with a picture of each. OK reports
// the choice to the host; Cancel stands for the tab. Either way the caller reads both members afterwards.
class CTabOrBrowserDlg : public Dialog
{
public:
    CTabOrBrowserDlg(HWND parent, int choice);

    // The index of the radio button: 0 the tab, 1 the browser, -1 when neither is checked. The dialog starts on the
    // caller's choice, which may be neither.
    int m_nChoice;
    // The box starts ticked.
    bool m_bRemember = true;

protected:
    bool OnInitDialog() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnOK();
    void OnCancel();

    // The members to the controls, or back.
    void ShowChoice() const;
    void ReadChoice();

    CPNGStatic m_picTab;
    CPNGStatic m_picBrowser;
};
