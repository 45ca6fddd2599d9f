/*
 * Makes a top-level window that paints a header band with its title and keeps a StatusStrip along
 * the bottom edge. Open creates the window, then the strip as its child, then runs Layout, and
 * later size messages run Layout again.
 */
#include "sandbox/editor/SideFrame.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Drawing.h"
#include "win/PaintDC.h"

namespace sandbox
{
namespace
{
constexpr int HeaderHeight = 36;
constexpr int Margin = 12;
} // namespace

void SideFrame::Open(const std::wstring& title)
{
    m_title = title;
    if (!Create({.className = L"LumoraSideFrame",
                 .title = title,
                 .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                 .bounds = {80, 80, 780, 580}}))
        Fault("the editor's second frame could not be made");
    m_statusBar.Open(Handle(), "frame-item");
    Layout();
}

void SideFrame::Layout()
{
    RECT client;
    GetClientRect(Handle(), &client);
    // With a client height of 540, the strip starts at 540 - 24 = 516.
    MoveWindow(m_statusBar.Handle(), 0, client.bottom - StatusStrip::Height, client.right, StatusStrip::Height, TRUE);
    m_statusBar.Refresh();
}

LRESULT SideFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT: {
        const PaintDC dc(Handle());
        RECT client;
        GetClientRect(Handle(), &client);
        const RECT header{0, 0, client.right, HeaderHeight};
        Fill(dc.Get(), header, RGB(0x2B, 0x4C, 0x7E));
        Write(dc.Get(), m_title, {Margin, header.top, header.right, header.bottom}, DT_SINGLELINE | DT_VCENTER,
              RGB(0xFF, 0xFF, 0xFF));
        return 0;
    }
    case WM_SIZE:
        // Creating the window can already send WM_SIZE, before Open has made the strip.
        if (m_statusBar.Handle())
            Layout();
        return 0;
    // Answered here, so the request never reaches the base class and the window stays.
    case WM_CLOSE:
        return 0;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}
} // namespace sandbox
