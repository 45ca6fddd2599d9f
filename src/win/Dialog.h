#pragma once

#include "win/Window.h"

// A modal dialog from a template in this module's resources. It runs a message loop of its own, so that every message
// passes PreTranslateMessage first, and keeps its owner disabled meanwhile.
class Dialog : public Window
{
public:
    Dialog(int templateId, HWND parent);

    // The value given to EndDialog; -1 when the dialog could not be made.
    INT_PTR DoModal();
    // Ends the loop once the current message is handled. IDCANCEL also comes from the caption's close button.
    void EndDialog(INT_PTR result);

    int TemplateId() const { return m_templateId; }

protected:
    // The controls exist; the window is not yet shown. False ends the dialog with -1.
    virtual bool OnInitDialog();

private:
    const int m_templateId;
    HWND m_parent;
    INT_PTR m_result = -1;
    bool m_ended = false;
};
