#include "sandbox/editor/PageTab.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/DocumentTab.h"
#include "sandbox/editor/Editor.h"
#include "win/PaintDC.h"

namespace sandbox
{
PageTab::PageTab(std::wstring title, UniqueIcon icon, CanCloseProc canClose)
    : m_title(std::move(title)), m_icon(std::move(icon)), m_canClose(canClose)
{
}

void PageTab::Open(HWND frame, HWND area)
{
    if (!Create({.className = L"LumoraPageTab", .style = WS_CHILD | WS_CLIPCHILDREN, .parent = area}) ||
        !m_entry.Create({.className = L"LumoraPageTabEntry",
                         .style = WS_CHILD | WS_VISIBLE,
                         .bounds = {0, 0, DocumentTab::Size.cx, DocumentTab::Size.cy},
                         .parent = frame}))
        Fault("a page's tab could not be made");
}

void PageTab::SetTitle(std::wstring title)
{
    m_title = std::move(title);
    InvalidateRect(m_entry.Handle(), nullptr, TRUE);
    TheEditor().events.Emit("tab-title " + WideToUtf8String(m_title));
}

void PageTab::CloseAsUser()
{
    if (!m_canClose || m_canClose())
        SendMessageW(Handle(), WM_CLOSE, 0, 0);
}

LRESULT PageTab::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CLOSE)
        return Window::OnMessage(message, wParam, lParam);
    // This object is gone on return.
    TheEditor().ClosePage(*this);
    return 0;
}

LRESULT PageTab::Entry::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT: {
        RECT area;
        GetClientRect(Handle(), &area);
        const PaintDC dc(Handle());
        DrawTabEntry(dc.Get(), area, m_tab.Icon(), m_tab.Title(), TheEditor().activePage == &m_tab, false);
        return 0;
    }
    case WM_LBUTTONDOWN:
        TheEditor().ActivatePage(m_tab);
        return 0;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}
} // namespace sandbox
