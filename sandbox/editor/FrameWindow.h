#pragma once

#include "sandbox/editor/DocumentArea.h"
#include "sandbox/editor/RibbonStrip.h"
#include "sandbox/editor/StatusStrip.h"
#include "win/Handle.h"
#include "win/Window.h"

#include <string>

namespace sandbox
{
// The editor's main frame: a header with the editor's own picture and name, the ribbon, the tab strip of the open
// documents, the document area and a status bar. Closing it ends the thread's message loop.
class FrameWindow : public Window
{
public:
    static constexpr int TabStripHeight = 30;

    // Hidden at first.
    void Open(const std::wstring& title);

    void SetStatus(std::wstring status);

    // Places the documents' tabs and shows the active document anew.
    void Layout();

    // Asks the ribbon's elements for their states once the thread is idle.
    void RefreshRibbon();

    // Draws the ribbon anew, once the thread is idle.
    void RedrawRibbon();

    const RibbonStrip& Ribbon() const { return m_ribbon; }
    RibbonStrip& Ribbon() { return m_ribbon; }

    StatusStrip& Status() { return m_statusBar; }

    // The client window, which parents the plug-in's hidden windows. Null before Open.
    HWND ClientWindow() const { return m_area.Handle(); }

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Paint(HDC dc) const;

    std::wstring m_title;
    UniqueBitmap m_logo; // the program's own picture, if it carries one
    RibbonStrip m_ribbon;
    StatusStrip m_statusBar;
    DocumentArea m_area;
};
} // namespace sandbox
