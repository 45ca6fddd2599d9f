#pragma once

#include "win/Dialog.h"

#include <string>

// A modal dialog that one of the service's pages fills, through the browser plug-in's view. The view's script calls
// reach the page command bridge with this dialog as their context.
class CHtmlPageDlg : public Dialog
{
public:
    CHtmlPageDlg(int templateId, HWND parent);

protected:
    bool OnInitDialog() override;
    bool PreTranslateMessage(MSG& message) override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The address of the page, and the caption; an empty caption keeps the template's.
    virtual std::wstring PageUrl() const = 0;
    virtual std::wstring Caption() const = 0;
};
