#pragma once

#include "win/Window.h"

// A dialog from a template in this module's resources. A modal one runs a message loop of its own, so that every
// message passes PreTranslateMessage first, and keeps its owner disabled meanwhile. A child one lives inside another
// program's dialog, and a modeless one beside the host's windows; the host's loop serves both.
class Dialog : public Window
{
public:
    Dialog(int templateId, HWND parent);
    ~Dialog() override;

    // The value given to EndDialog; -1 when the dialog could not be made. A dialog that somebody else destroys, or
    // whose loop meets WM_QUIT, ends with IDCANCEL; so does one that the unload ends, through its Cancel.
    INT_PTR DoModal();
    // Ends the loop once the current message is handled. IDCANCEL also comes from the caption's close button.
    void EndDialog(INT_PTR result);

    // Makes the window as a child of `parent`, from a template with the child style, and leaves it hidden. False when
    // it could not be made, or OnInitDialog refused it.
    bool CreateChild(HWND parent);

    // Makes the window without a loop of its own, owned by `parent` or by nobody, and leaves it hidden: whoever shows
    // it serves it from their loop. False as above.
    bool CreateModeless(HWND parent);

    int TemplateId() const { return m_templateId; }

protected:
    // The controls exist; the window is not yet shown. False ends the dialog with -1.
    virtual bool OnInitDialog();

    // Ends the dialog on IDOK, IDCANCEL and WM_CLOSE; anything else goes to the system's dialog handling.
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    const DLGTEMPLATE* FindTemplate() const;
    void RunLoop();

    const int m_templateId;
    HWND m_parent;
    INT_PTR m_result = -1;
    bool m_ended = false;
    // The nesting depth of the messages in hand, and that of the one whose handler reached the base OnMessage, which
    // leaves it to the system's dialog procedure.
    int m_depth = 0;
    int m_unhandledDepth = 0;
};
