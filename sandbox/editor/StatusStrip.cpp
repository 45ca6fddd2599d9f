/*
 * Draws a line of text and lines up plug-in windows from the right edge inward. AddItem has the
 * plug-in create its window and then runs Refresh, the one pass that asks for sizes, moves, shows
 * or hides, and emits events. WM_SIZE runs the same pass.
 */
#include "sandbox/editor/StatusStrip.h"

#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/Editor.h"
#include "win/PaintDC.h"

namespace sandbox
{
namespace
{
constexpr int Margin = 12;
constexpr int ItemGap = 6;
} // namespace

void StatusStrip::Open(HWND frame, std::string eventName)
{
    m_eventName = std::move(eventName);
    Create({.className = L"LumoraStatusBar", .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, .parent = frame});
}

void StatusStrip::SetText(std::wstring text)
{
    m_text = std::move(text);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void StatusStrip::AddItem(const KR_StatusBarItemCallbacksRec& item)
{
    const HWND window = item.create ? item.create(item.clientData, reinterpret_cast<StatusBar>(Handle())) : nullptr;
    m_items.push_back({item, window});
    Refresh();
}

void StatusStrip::Refresh()
{
    RECT client{};
    GetClientRect(Handle(), &client);
    int right = client.right - Margin;
    // Goes backwards, so the item added last stands furthest right. In a client width of 780, an
    // item 100 wide starts at 780 - 12 - 100 = 668 and the next one ends at 662.
    for (auto item = m_items.rbegin(); item != m_items.rend(); ++item)
    {
        int width = 0;
        int height = 0;
        if (item->callbacks.getSize)
            item->callbacks.getSize(item->callbacks.clientData, &width, &height);
        // An item without a live window takes no room, and its shown flag stays as it was.
        if (!IsWindow(item->window))
            continue;
        const bool shown = width > 0 && height > 0;
        // The flag starts as false, so an item that asks for nothing from the beginning emits no
        // event.
        if (shown != item->shown)
            TheEditor().events.Emit(m_eventName + (shown ? " shown" : " hidden"));
        item->shown = shown;
        if (!shown)
        {
            ShowWindow(item->window, SW_HIDE);
            continue;
        }
        right -= width;
        MoveWindow(item->window, right, (Height - height) / 2, width, height, TRUE);
        ShowWindow(item->window, SW_SHOWNA);
        InvalidateRect(item->window, nullptr, TRUE);
        right -= ItemGap;
    }
}

void StatusStrip::Clear()
{
    m_items.clear();
}

std::vector<HWND> StatusStrip::ItemWindows() const
{
    std::vector<HWND> windows;
    // An item without a create procedure adds a null handle.
    for (const Item& item : m_items)
        windows.push_back(item.window);
    return windows;
}

LRESULT StatusStrip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT: {
        const PaintDC dc(Handle());
        RECT client{};
        GetClientRect(Handle(), &client);
        Fill(dc.Get(), client, GetSysColor(COLOR_BTNFACE));
        Write(dc.Get(), m_text, {Margin, 0, client.right, client.bottom}, DT_SINGLELINE | DT_VCENTER);
        return 0;
    }
    case WM_SIZE:
        Refresh();
        return 0;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}
} // namespace sandbox
