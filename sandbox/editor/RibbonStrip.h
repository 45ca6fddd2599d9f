#pragma once

#include "sandbox/editor/RibbonTip.h"
#include "sdk/HostRibbon.h"
#include "win/Window.h"

#include <optional>
#include <vector>

namespace sandbox
{
// The ribbon across the top of the frame: the category tabs with the buttons of the bar at their right, and below them
// the shown category's panels side by side, each with its title under its buttons. A button with a large picture shows
// it at 32 pixels over its label; one with only a small picture shows it at 16 pixels beside its label, three to a
// column. Pictures are asked for when an element is first drawn, states whenever the ribbon is drawn and while the
// editor is idle; a disabled button is greyed and ignores clicks.
class RibbonStrip : public Window
{
public:
    static constexpr int Height = 122;
    // Posted when a click elsewhere closes the drop-down.
    static constexpr UINT WM_CLOSE_DROP_DOWN = WM_APP + 1;

    void Open(HWND frame);

    // Whether the states are asked for while the editor is idle. Not while the frame is disabled, as under a modal
    // window: the ribbon cannot be used then, and a wait that counts the thread's messages would never see it idle.
    void AskWhileIdle(bool ask);

    // Asks for the states again, and draws the ribbon anew where one changed.
    void Refresh();

    // The same once the thread is idle, so that no plug-in is called back in the middle of its own call.
    void RefreshSoon();

    // Asks for every picture again at the next drawing, as after a change of the display's settings.
    void ReloadPictures();

    // Whether a tab has that title, and showing its category as the user's click on the tab does.
    bool HasTab(const std::wstring& title) const { return TabCentre(title).has_value(); }
    void ChooseTab(const std::wstring& title);

    // Where the element lies in the strip's client area, when the shown category or the bar holds it.
    std::optional<RECT> PlaceOf(RibbonElement element) const;

    const RibbonTip& Tip() const { return m_tip; }

private:
    struct Place
    {
        RECT area;
        RibbonElement element;
        bool large;
    };
    struct PanelPlace
    {
        RECT area; // the buttons and the title
        RibbonPanel panel;
    };
    struct Tab
    {
        RECT area;
        size_t category;
    };
    struct Layout
    {
        std::vector<Tab> tabs;
        std::vector<PanelPlace> panels;
        std::vector<Place> buttons;
    };

    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    Layout Arrange(HDC dc) const;
    std::optional<POINT> TabCentre(const std::wstring& title) const;
    void Paint(HDC dc) const;
    void PaintButton(HDC dc, const Place& place) const;
    void OnMouseMove(POINT point);
    void OnClick(POINT point);
    void ShowTip();
    const Place* ButtonAt(const Layout& layout, POINT point) const;

    RibbonElement m_hot = nullptr;
    RibbonElement m_pressed = nullptr;
    RibbonTip m_tip;
};
} // namespace sandbox
