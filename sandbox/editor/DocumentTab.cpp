/*
 * Shows one document as a child window of the frame, drawn from its icon, name and changed mark.
 * The setters store a value and invalidate the window, and the next WM_PAINT draws it. Whether the
 * tab looks active is not stored but asked of the editor at each paint, so a switch of documents
 * needs a repaint of the tabs that it affects.
 */
#include "sandbox/editor/DocumentTab.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/Editor.h"
#include "win/PaintDC.h"

namespace sandbox
{
namespace
{
constexpr int Padding = 8;
constexpr int IconSize = 16;
constexpr int ChangedMarkWidth = 12;
} // namespace

DocumentTab::DocumentTab(Document document, std::wstring name) : m_document(document), m_name(std::move(name)) {}

void DocumentTab::Open(HWND frame)
{
    if (!Create({.className = L"LumoraDocumentTab",
                 .style = WS_CHILD | WS_VISIBLE,
                 .bounds = {0, 0, Size.cx, Size.cy},
                 .parent = frame}))
        Fault("a document's tab could not be made");
}

void DocumentTab::SetIcon(UniqueIcon icon)
{
    // The tab owns the icon, and the one it had before is released here.
    m_icon = std::move(icon);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void DocumentTab::SetChanged(bool changed)
{
    m_changed = changed;
    InvalidateRect(Handle(), nullptr, TRUE);
}

void DocumentTab::SetName(std::wstring name)
{
    m_name = std::move(name);
    InvalidateRect(Handle(), nullptr, TRUE);
}

LRESULT DocumentTab::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT: {
        RECT area;
        GetClientRect(Handle(), &area);
        const Editor& editor = TheEditor();
        const PaintDC dc(Handle());
        // While a page is active no document tab looks active, even though the editor still has an
        // active document.
        DrawTabEntry(dc.Get(), area, m_icon.Get(), m_name, !editor.activePage && editor.activeDocument == m_document,
                     m_changed);
        return 0;
    }
    case WM_LBUTTONDOWN:
        // Only the handle is passed on: the editor does the switch.
        TheEditor().Activate(m_document);
        return 0;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

void DrawTabEntry(HDC dc, const RECT& area, HICON icon, const std::wstring& name, bool active, bool changed)
{
    Fill(dc, area, active ? RGB(0xFF, 0xFF, 0xFF) : RGB(0xC8, 0xCE, 0xD6));
    // A line one pixel wide at the right edge parts this entry from the next.
    Fill(dc, {area.right - 1, area.top, area.right, area.bottom}, RGB(0x9A, 0xA3, 0xAF));

    // The name starts at 8 without an icon and at 28 with one: 8, the icon's 16 and a gap of 4.
    int textLeft = Padding;
    if (icon)
    {
        DrawIconEx(dc, Padding, (area.bottom - IconSize) / 2, icon, IconSize, IconSize, 0, nullptr, DI_NORMAL);
        textLeft += IconSize + Padding / 2;
    }
    constexpr UINT line = DT_SINGLELINE | DT_VCENTER;
    // The mark gets its own strip, so that a long name is cut short before it. In a tab 220 wide
    // the name ends at 200 and the mark fills 200 to 212.
    const int textRight = area.right - Padding - (changed ? ChangedMarkWidth : 0);
    Write(dc, name, {textLeft, area.top, textRight, area.bottom}, line | DT_END_ELLIPSIS);
    if (changed)
        Write(dc, L"*", {textRight, area.top, area.right - Padding, area.bottom}, line | DT_RIGHT);
}
} // namespace sandbox
