#pragma once

#include "sdk/HostCallbacks.h"
#include "win/Dialog.h"

class CGlobalHandler;

// The plug-in's page in the host's preferences dialog: automatic conversion to the tracked format, where the service's
// web pages open, and the permissions that new tracked documents give to others. It reads the user's choices each time
// its window is made, shows what a deployed policy forbids as clear and disabled, and writes them only on apply.
class CPreferenceVeltraDlg : public Dialog
{
public:
    CPreferenceVeltraDlg();

    // The host applies its preferences: every value of the page is written, and the choices are reported.
    void SaveSettings();

protected:
    bool OnInitDialog() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ReadPolicyLocks();
    void LoadSettings();
    void ShowSettings() const;
    void PlaceAutoConvertAlone() const;

    // Office conversion is never left on with automatic conversion off.
    void OnClickAutoConvert() const;
    void OnClickOfficeAutoConvert() const;

    bool IsChecked(int id) const;
    void SetChecked(int id, bool checked) const;
    // The index of the checked button of the web-page group, -1 when neither is.
    int WebPageModeShown() const;

    // The stored numbers, as read when the window was made. A box is checked only for 1.
    int m_nAutoConvert = 0;
    int m_nOfficeAutoConvert = 0;
    int m_nAllowRegisterNewVersion = 1;
    int m_nAllowStartReview = 0;
    int m_nWebPageMode = 0; // 0: in a host tab, 1: in the default browser
    bool m_bAutoConvertLocked = false;
    bool m_bOfficeAutoConvertLocked = false;
};

// The record through which the host drives the page, with the controller as client data, which owns the page.
KR_PreferencePageCallbacksRec MakePreferencePageCallbacks(CGlobalHandler* handler);
