#pragma once

#include "sdk/HostCallbacks.h"
#include "win/Window.h"

#include <string>
#include <vector>

namespace sandbox
{
// The frame's status bar: a line of text at the left, and the plug-ins' items at the right, each as wide and high as
// its size procedure asks; an item that asks for nothing takes no room and is hidden. Each change between the two is
// an event such as "status-item shown" or "status-item hidden", named as the frame's strip is.
class StatusStrip : public Window
{
public:
    static constexpr int Height = 24;

    void Open(HWND frame, std::string eventName = "status-item");
    void SetText(std::wstring text);

    // Keeps the record and has the item make its window at once.
    void AddItem(const KR_StatusBarItemCallbacksRec& item);
    // Asks every item for its size again and places it.
    void Refresh();
    // The plug-in that served the items is gone.
    void Clear();

    // The items' windows, in the order in which they were added.
    std::vector<HWND> ItemWindows() const;

private:
    struct Item
    {
        KR_StatusBarItemCallbacksRec callbacks;
        HWND window;
        bool shown = false;
    };

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::string m_eventName;
    std::wstring m_text;
    std::vector<Item> m_items;
};
} // namespace sandbox
