#pragma once

#include "win/Dialog.h"

// Asks whether to clone a document whose owner cannot be named. IDOK: clone it.
class CNoOwnerDlg : public Dialog
{
public:
    CNoOwnerDlg();

protected:
    bool OnInitDialog() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
