#include "sandbox/editor/DocumentTab.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/Editor.h"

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
        PAINTSTRUCT paint;
        Paint(BeginPaint(Handle(), &paint));
        EndPaint(Handle(), &paint);
        return 0;
    }
    case WM_LBUTTONDOWN:
        TheEditor().Activate(m_document);
        return 0;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

void DocumentTab::Paint(HDC dc) const
{
    RECT area;
    GetClientRect(Handle(), &area);
    const bool active = TheEditor().activeDocument == m_document;
    Fill(dc, area, active ? RGB(0xFF, 0xFF, 0xFF) : RGB(0xC8, 0xCE, 0xD6));
    Fill(dc, {area.right - 1, area.top, area.right, area.bottom}, RGB(0x9A, 0xA3, 0xAF));

    int textLeft = Padding;
    if (m_icon)
    {
        DrawIconEx(dc, Padding, (area.bottom - IconSize) / 2, m_icon.Get(), IconSize, IconSize, 0, nullptr, DI_NORMAL);
        textLeft += IconSize + Padding / 2;
    }
    constexpr UINT line = DT_SINGLELINE | DT_VCENTER;
    const int textRight = area.right - Padding - (m_changed ? ChangedMarkWidth : 0);
    Write(dc, m_name, {textLeft, area.top, textRight, area.bottom}, line | DT_END_ELLIPSIS);
    if (m_changed)
        Write(dc, L"*", {textRight, area.top, area.right - Padding, area.bottom}, line | DT_RIGHT);
}
} // namespace sandbox
