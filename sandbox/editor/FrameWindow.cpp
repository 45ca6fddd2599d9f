/*
 * Builds the main window from stacked bands and keeps its child windows in place. Open makes the
 * ribbon, document area and status bar, and Layout positions them from the editor's current
 * documents and pages, so it must run after each change to those lists. Paint draws only the
 * header and the strip behind the tabs, as the rest belongs to child windows. Resizing, moving and
 * enabling arrive through OnMessage, which passes them on to the plug-in or the ribbon.
 */
#include "sandbox/editor/FrameWindow.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Documents.h"
#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/editor/EditorPictures.h"
#include "sandbox/editor/Pictures.h"
#include "win/PaintDC.h"

namespace sandbox
{
namespace
{
constexpr int HeaderHeight = 36;
constexpr int StatusBarHeight = StatusStrip::Height;
constexpr int Margin = 12;
constexpr int LogoSize = 24;
constexpr COLORREF White = RGB(0xFF, 0xFF, 0xFF);

// Both the record and its callback are optional, so each is checked before the call.
void TellFrameResized()
{
    if (const KR_AppEventCallbacksRec* const events = TheEditor().registered.appEvents; events && events->frameResized)
        events->frameResized();
}
} // namespace

void FrameWindow::Open(const std::wstring& title)
{
    m_title = title;
    // Decoded before any plug-in loads, as a real editor draws its own ribbon first.
    m_logo = LoadPicture(GetModuleHandleW(nullptr), EDITOR_LOGO_PICTURE);
    // WS_CLIPCHILDREN keeps the frame's own painting off the child windows, which would flicker
    // otherwise.
    if (!Create({.className = L"LumoraFrame",
                 .title = title,
                 .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                 .bounds = {40, 40, 1140, 740}}))
        Fault("the editor's window could not be made; is there a display?");
    // The children need the frame's handle as their parent, and Layout needs the handles of all
    // three.
    m_ribbon.Open(Handle());
    m_area.Open(Handle());
    m_statusBar.Open(Handle());
    Layout();
}

void FrameWindow::SetStatus(std::wstring status)
{
    m_statusBar.SetText(std::move(status));
}

void FrameWindow::Layout()
{
    // The editor calls this whenever its lists change, which may be before the window exists.
    if (!Handle())
        return;
    RECT client;
    GetClientRect(Handle(), &client);
    MoveWindow(m_ribbon.Handle(), 0, HeaderHeight, client.right, RibbonStrip::Height, TRUE);
    RedrawRibbon();
    const int stripTop = HeaderHeight + RibbonStrip::Height;
    // Runs on through both loops, so the pages' entries follow the documents' tabs: after two
    // document tabs, the first page starts at twice the tab width. A document without a tab takes
    // no room.
    int left = 0;
    for (const Document document : TheEditor().documents)
    {
        if (const auto& tab = TheEditor().handles[document].tab)
        {
            MoveWindow(tab->Handle(), left, stripTop, DocumentTab::Size.cx, TabStripHeight, TRUE);
            InvalidateRect(tab->Handle(), nullptr, TRUE);
            left += DocumentTab::Size.cx;
        }
    }
    for (const auto& page : TheEditor().pages)
    {
        MoveWindow(page->EntryWindow(), left, stripTop, DocumentTab::Size.cx, TabStripHeight, TRUE);
        InvalidateRect(page->EntryWindow(), nullptr, TRUE);
        left += DocumentTab::Size.cx;
    }
    const int areaTop = stripTop + TabStripHeight;
    // The area gets the height left between the tab strip and the status bar. With a client height
    // of 700 and areaTop at 200, that is 500 less StatusBarHeight.
    MoveWindow(m_area.Handle(), 0, areaTop, client.right, client.bottom - StatusBarHeight - areaTop, TRUE);
    MoveWindow(m_statusBar.Handle(), 0, client.bottom - StatusBarHeight, client.right, StatusBarHeight, TRUE);
    InvalidateRect(m_area.Handle(), nullptr, TRUE);
    m_area.PlaceBarButtons();
    // The active page covers the document area; the others wait hidden.
    RECT area;
    // Read only after the area was moved above, so that the active page gets the new size.
    GetClientRect(m_area.Handle(), &area);
    for (const auto& page : TheEditor().pages)
    {
        const bool active = page.get() == TheEditor().activePage;
        if (active)
            MoveWindow(page->Handle(), 0, 0, area.right, area.bottom, TRUE);
        // With no active page, each one is hidden and the document area shows.
        ShowWindow(page->Handle(), active ? SW_SHOW : SW_HIDE);
    }
    InvalidateRect(Handle(), nullptr, TRUE);
}

void FrameWindow::RefreshRibbon()
{
    m_ribbon.RefreshSoon();
}

void FrameWindow::RedrawRibbon()
{
    // Passes no erase, so the old picture stays until the strip paints over it.
    if (m_ribbon.Handle())
        InvalidateRect(m_ribbon.Handle(), nullptr, FALSE);
}

LRESULT FrameWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT: {
        const PaintDC dc(Handle());
        Paint(dc.Get());
        return 0;
    }
    case WM_SIZE:
        Layout();
        TellFrameResized();
        return 0;
    case WM_MOVE:
        TellFrameResized();
        return 0;
    case WM_ENABLE:
        // wParam is zero when the frame is being disabled, as happens while a modal window is
        // open. The states are asked for again after either change.
        m_ribbon.AskWhileIdle(wParam != 0);
        m_ribbon.RefreshSoon();
        return 0;
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED:
        // Pictures may depend on the theme or the system's settings. The message still goes on to
        // the base class.
        m_ribbon.ReloadPictures();
        return Window::OnMessage(message, wParam, lParam);
    case WM_CLOSE:
        // The window itself stays until the plug-in, whose windows it owns, is unloaded.
        PostQuitMessage(0);
        return 0;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

void FrameWindow::Paint(HDC dc) const
{
    RECT client;
    GetClientRect(Handle(), &client);
    const RECT header{0, 0, client.right, HeaderHeight};
    // Must match stripTop and TabStripHeight in Layout, or the tabs would not sit on their
    // background.
    const RECT strip{0, header.bottom + RibbonStrip::Height, client.right,
                     header.bottom + RibbonStrip::Height + TabStripHeight};

    Fill(dc, header, RGB(0x2B, 0x4C, 0x7E));
    Fill(dc, strip, RGB(0xAE, 0xB6, 0xC1));

    int titleLeft = Margin;
    // With a logo the title starts at 12 + 24 + 6 = 42, without one at 12. The logo's top is (36 -
    // 24) / 2 = 6.
    if (m_logo)
    {
        DrawPicture(dc, m_logo.Get(), Margin, (HeaderHeight - LogoSize) / 2, LogoSize);
        titleLeft += LogoSize + Margin / 2;
    }
    constexpr UINT line = DT_SINGLELINE | DT_VCENTER;
    Write(dc, m_title, {titleLeft, header.top, header.right, header.bottom}, line, White);
}
} // namespace sandbox
