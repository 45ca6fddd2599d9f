// The "Download List" button in the status bar of a host frame: a picture and the words, which show the list.
#pragma once

#include "win/Handle.h"
#include "win/Window.h"

class CDownloadPDFManage;

class CDownloadListBtn : public Window
{
public:
    explicit CDownloadListBtn(CDownloadPDFManage& manager) : m_manager(manager) {}
    ~CDownloadListBtn() override;

    bool Create(HWND statusBar, RECT bounds);

    // The width of the words in the button's font, on a device context of the window.
    static int TextWidth(HWND window);

    static constexpr int ControlId = 55005;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnPaint();
    void OnLButtonUp(POINT point);

    CDownloadPDFManage& m_manager;
    UniqueFont m_font;
    HCURSOR m_hHandCursor = nullptr;
};
