#include "sandbox/editor/RibbonStrip.h"

#include "sandbox/common/Fault.h"
#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/editor/Ribbon.h"
#include "win/PaintDC.h"

#include <algorithm>

namespace sandbox
{
namespace
{
constexpr UINT_PTR StateTimer = 1;
constexpr UINT WM_REFRESH_STATES = WM_APP;
constexpr UINT StateTimerMs = 250; // how stale an enable state may get while the editor is idle

constexpr int TabRowHeight = 26;
constexpr int TabPadding = 14;
constexpr int BodyTop = TabRowHeight;
constexpr int ButtonsTop = BodyTop + 4;
constexpr int ButtonsHeight = 70;
constexpr int TitleTop = ButtonsTop + ButtonsHeight + 2;
constexpr int TitleHeight = 18;
constexpr int PanelPadding = 5;
constexpr int LargePicture = 32;
constexpr int SmallPicture = 16;
constexpr int LargeLabelWidth = 74;
constexpr int LargeLabelMaxWidth = 160;
constexpr int LargeLabelLines = 2;
constexpr int LargeButtonMinWidth = 52;
constexpr int SmallRowHeight = 22;
constexpr int SmallRowsInColumn = 3;
constexpr int BarButtonSize = 24;

constexpr COLORREF TabRow = RGB(0x2B, 0x4C, 0x7E);
constexpr COLORREF Body = RGB(0xF5, 0xF6, 0xF8);
constexpr COLORREF BodyEdge = RGB(0xC6, 0xCB, 0xD2);
constexpr COLORREF Separator = RGB(0xD3, 0xD7, 0xDD);
constexpr COLORREF HotFill = RGB(0xDC, 0xE8, 0xF7);
constexpr COLORREF HotEdge = RGB(0x9C, 0xBC, 0xE4);
constexpr COLORREF PressedFill = RGB(0xBF, 0xD6, 0xF2);
constexpr COLORREF TabText = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF Label = RGB(0x20, 0x20, 0x20);
constexpr COLORREF DisabledLabel = RGB(0xA2, 0xA6, 0xAC);
constexpr COLORREF PanelTitle = RGB(0x55, 0x5B, 0x63);
constexpr UINT LargeLabel = DT_CENTER | DT_WORDBREAK;

auto& ObjectOf(auto handle)
{
    return TheEditor().handles[handle];
}

int TextWidth(HDC dc, const std::wstring& text)
{
    return Write(dc, text, {0, 0, 0, 0}, DT_SINGLELINE | DT_CALCRECT).right;
}

std::wstring TabTitle(size_t category)
{
    return category == HomeTab ? L"Home" : ObjectOf(ObjectOf(MainRibbon()).categories[category]).title;
}

// A large button's label takes two lines at most: a long one makes its button wider.
RECT MeasureLargeLabel(HDC dc, const std::wstring& label)
{
    const int lineHeight = Write(dc, L"X", {0, 0, 0, 0}, DT_SINGLELINE | DT_CALCRECT).bottom;
    RECT area{};
    for (int width = LargeLabelWidth; width <= LargeLabelMaxWidth; width += 8)
    {
        area = Write(dc, label, {0, 0, width, 0}, LargeLabel | DT_CALCRECT);
        if (area.bottom <= LargeLabelLines * lineHeight)
            break;
    }
    return area;
}

bool IsLarge(const RibbonElementObject& element)
{
    return LargePictureOf(element) || !SmallPictureOf(element);
}

void Frame(HDC dc, const RECT& area, COLORREF fill, COLORREF edge)
{
    Fill(dc, area, edge);
    Fill(dc, {area.left + 1, area.top + 1, area.right - 1, area.bottom - 1}, fill);
}
} // namespace

void RibbonStrip::Open(HWND frame)
{
    if (!Create({.className = L"LumoraRibbon",
                 .style = WS_CHILD | WS_VISIBLE,
                 .bounds = {0, 0, 0, Height},
                 .parent = frame}))
        Fault("the ribbon could not be made");
    AskWhileIdle(true);
}

void RibbonStrip::AskWhileIdle(bool ask)
{
    if (!Handle())
        return;
    if (ask)
        SetTimer(Handle(), StateTimer, StateTimerMs, nullptr);
    else
        KillTimer(Handle(), StateTimer);
}

void RibbonStrip::Refresh()
{
    if (Handle() && AskRibbonStates(MainRibbon()))
        InvalidateRect(Handle(), nullptr, FALSE);
}

void RibbonStrip::RefreshSoon()
{
    if (Handle())
        PostMessageW(Handle(), WM_REFRESH_STATES, 0, 0);
}

void RibbonStrip::ReloadPictures()
{
    ForgetPictureRequests(MainRibbon());
    if (Handle())
        InvalidateRect(Handle(), nullptr, FALSE);
}

std::optional<RECT> RibbonStrip::PlaceOf(RibbonElement element) const
{
    const HDC dc = GetDC(Handle());
    const Layout layout = Arrange(dc);
    ReleaseDC(Handle(), dc);
    const auto place = std::ranges::find(layout.buttons, element, &Place::element);
    return place == layout.buttons.end() ? std::nullopt : std::optional(place->area);
}

RibbonStrip::Layout RibbonStrip::Arrange(HDC dc) const
{
    Layout layout;
    const RibbonBar bar = MainRibbon();
    if (!bar)
        return layout;
    const RibbonBarObject& ribbon = ObjectOf(bar);
    RECT client;
    GetClientRect(Handle(), &client);

    int left = 8;
    const auto addTab = [&](size_t category) {
        const int width = TextWidth(dc, TabTitle(category)) + 2 * TabPadding;
        layout.tabs.push_back({{left, 3, left + width, TabRowHeight}, category});
        left += width + 2;
    };
    addTab(HomeTab);
    for (size_t index = 0; index < ribbon.categories.size(); ++index)
        addTab(index);

    int right = client.right - 6;
    // The bar's buttons from the right edge, the first rightmost.
    for (const RibbonButton button : ribbon.barButtons)
    {
        layout.buttons.push_back(
            {{right - BarButtonSize, 1, right, 1 + BarButtonSize}, ObjectOf(button).element, false});
        right -= BarButtonSize + 2;
    }

    if (ribbon.shownCategory >= ribbon.categories.size())
        return layout;
    left = PanelPadding;
    for (const RibbonPanel panel : ObjectOf(ribbon.categories[ribbon.shownCategory]).panels)
    {
        const RibbonPanelObject& panelObject = ObjectOf(panel);
        const int panelLeft = left;
        left += PanelPadding;
        int row = 0;
        int columnWidth = 0;
        for (const RibbonButton button : panelObject.buttons)
        {
            const RibbonElement element = ObjectOf(button).element;
            const RibbonElementObject& object = ObjectOf(element);
            if (IsLarge(object))
            {
                left += row ? columnWidth + 2 : 0;
                row = columnWidth = 0;
                const RECT label = MeasureLargeLabel(dc, object.label);
                const int width = std::max<int>(LargeButtonMinWidth, label.right + 8);
                layout.buttons.push_back({{left, ButtonsTop, left + width, ButtonsTop + ButtonsHeight}, element, true});
                left += width + 2;
                continue;
            }
            if (row == SmallRowsInColumn)
            {
                left += columnWidth + 2;
                row = columnWidth = 0;
            }
            columnWidth = std::max(columnWidth, SmallPicture + 14 + TextWidth(dc, object.label));
            const int top = ButtonsTop + 2 + row * (SmallRowHeight + 1);
            layout.buttons.push_back({{left, top, left + columnWidth, top + SmallRowHeight}, element, false});
            // Every button of the column is as wide as its widest.
            for (Place& place : layout.buttons)
            {
                if (!place.large && place.area.left == left && place.area.top >= ButtonsTop)
                    place.area.right = left + columnWidth;
            }
            ++row;
        }
        left += (row ? columnWidth + 2 : 0) + PanelPadding;
        left = std::max<int>(left, panelLeft + TextWidth(dc, panelObject.title) + 2 * PanelPadding);
        layout.panels.push_back({{panelLeft, ButtonsTop, left, TitleTop + TitleHeight}, panel});
        left += 1;
    }
    return layout;
}

LRESULT RibbonStrip::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    switch (message)
    {
    case WM_PAINT: {
        // What the plug-ins hand over now is drawn in this same pass.
        const HDC measuring = GetDC(Handle());
        const Layout layout = Arrange(measuring);
        ReleaseDC(Handle(), measuring);
        for (const PanelPlace& panel : layout.panels)
            AskForPicture(panel.panel);
        for (const Place& place : layout.buttons)
            AskForPictures(place.element);
        AskRibbonStates(MainRibbon());

        const PaintDC dc(Handle());
        Paint(dc.Get());
        return 0;
    }
    case WM_TIMER:
        if (wParam == StateTimer)
            Refresh();
        return 0;
    case WM_REFRESH_STATES:
        Refresh();
        return 0;
    case WM_CLOSE_DROP_DOWN:
        TheEditor().dropDown.Close();
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(point);
        return 0;
    case WM_MOUSEHOVER:
        ShowTip();
        return 0;
    case WM_MOUSELEAVE:
        m_tip.Hide();
        m_hot = m_pressed = nullptr;
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
        m_tip.Hide();
        OnClick(point);
        return 0;
    case WM_LBUTTONUP: {
        const HDC dc = GetDC(Handle());
        const Place* const place = ButtonAt(Arrange(dc), point);
        ReleaseDC(Handle(), dc);
        const RibbonElement pressed = std::exchange(m_pressed, nullptr);
        if (place && place->element == pressed)
            ClickRibbonElement(pressed);
        InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    }
    case WM_DESTROY:
        KillTimer(Handle(), StateTimer);
        m_tip.Destroy();
        return 0;
    default:
        return Window::OnMessage(message, wParam, lParam);
    }
}

const RibbonStrip::Place* RibbonStrip::ButtonAt(const Layout& layout, POINT point) const
{
    const auto place = std::ranges::find_if(layout.buttons, [&](const Place& p) { return PtInRect(&p.area, point); });
    return place == layout.buttons.end() ? nullptr : &*place;
}

void RibbonStrip::OnMouseMove(POINT point)
{
    const HDC dc = GetDC(Handle());
    const Place* const place = ButtonAt(Arrange(dc), point);
    ReleaseDC(Handle(), dc);
    const RibbonElement hot = place ? place->element : nullptr;
    if (hot == m_hot)
        return;
    m_hot = hot;
    m_tip.Hide();
    TRACKMOUSEEVENT track{sizeof(track), TME_HOVER | TME_LEAVE, Handle(), HOVER_DEFAULT};
    TrackMouseEvent(&track);
    InvalidateRect(Handle(), nullptr, FALSE);
}

std::optional<POINT> RibbonStrip::TabCentre(const std::wstring& title) const
{
    const HDC dc = GetDC(Handle());
    const Layout layout = Arrange(dc);
    ReleaseDC(Handle(), dc);
    for (const Tab& tab : layout.tabs)
    {
        if (TabTitle(tab.category) == title)
            return POINT{(tab.area.left + tab.area.right) / 2, (tab.area.top + tab.area.bottom) / 2};
    }
    return std::nullopt;
}

void RibbonStrip::ChooseTab(const std::wstring& title)
{
    if (const std::optional<POINT> centre = TabCentre(title))
        OnClick(*centre);
}

void RibbonStrip::OnClick(POINT point)
{
    const HDC dc = GetDC(Handle());
    const Layout layout = Arrange(dc);
    ReleaseDC(Handle(), dc);
    for (const Tab& tab : layout.tabs)
    {
        if (PtInRect(&tab.area, point))
        {
            ObjectOf(MainRibbon()).shownCategory = tab.category;
            InvalidateRect(Handle(), nullptr, FALSE);
            return;
        }
    }
    const Place* const place = ButtonAt(layout, point);
    m_pressed = place ? place->element : nullptr;
    // A click beside the open drop-down's button closes it; one on the button leaves that to the button.
    if (const RibbonButton open = TheEditor().dropDown.Button(); open && m_pressed != ObjectOf(open).element)
        TheEditor().dropDown.Close();
    InvalidateRect(Handle(), nullptr, FALSE);
}

void RibbonStrip::ShowTip()
{
    const std::optional<RECT> place = m_hot ? PlaceOf(m_hot) : std::nullopt;
    if (!place)
        return;
    const RibbonElementObject& element = ObjectOf(m_hot);
    if (element.tooltipTitle.empty() && element.tooltipText.empty())
        return;
    POINT at{place->left, place->bottom + 2};
    ClientToScreen(Handle(), &at);
    m_tip.Show(GetAncestor(Handle(), GA_ROOT), element.tooltipTitle, element.tooltipText, at);
}

void RibbonStrip::Paint(HDC dc) const
{
    RECT client;
    GetClientRect(Handle(), &client);
    const UniqueBitmap canvas(CreateCompatibleBitmap(dc, client.right, client.bottom));
    const UniqueHandle<HDC, DeleteDC> memory(CreateCompatibleDC(dc));
    const HDC draw = memory.Get();
    SelectObject(draw, canvas.Get());

    Fill(draw, {0, 0, client.right, TabRowHeight}, TabRow);
    Fill(draw, {0, BodyTop, client.right, client.bottom}, Body);
    Fill(draw, {0, client.bottom - 1, client.right, client.bottom}, BodyEdge);

    const Layout layout = Arrange(draw);
    const RibbonBar bar = MainRibbon();
    const size_t shown = bar ? ObjectOf(bar).shownCategory : HomeTab;
    for (const Tab& tab : layout.tabs)
    {
        const bool selected = tab.category == shown;
        if (selected)
            Fill(draw, tab.area, Body);
        Write(draw, TabTitle(tab.category), tab.area, DT_SINGLELINE | DT_CENTER | DT_VCENTER,
              selected ? Label : TabText);
    }
    for (const PanelPlace& panel : layout.panels)
    {
        const RECT& area = panel.area;
        Write(draw, ObjectOf(panel.panel).title, {area.left, TitleTop, area.right, TitleTop + TitleHeight},
              DT_SINGLELINE | DT_CENTER | DT_VCENTER, PanelTitle);
        Fill(draw, {area.right, ButtonsTop + 2, area.right + 1, area.bottom - 2}, Separator);
    }
    for (const Place& place : layout.buttons)
        PaintButton(draw, place);

    BitBlt(dc, 0, 0, client.right, client.bottom, draw, 0, 0, SRCCOPY);
}

void RibbonStrip::PaintButton(HDC dc, const Place& place) const
{
    const RibbonElementObject& element = ObjectOf(place.element);
    const RECT& area = place.area;
    const bool onBar = area.top < BodyTop;
    if (element.enabled && place.element == m_hot)
        Frame(dc, area, place.element == m_pressed ? PressedFill : HotFill, HotEdge);

    const COLORREF label = element.enabled ? (onBar ? TabText : Label) : DisabledLabel;
    if (place.large)
    {
        const int x = (area.left + area.right - LargePicture) / 2;
        DrawPicture(dc, LargePictureOf(element), x, area.top + 4, LargePicture, element.enabled);
        Write(dc, element.label, {area.left + 4, area.top + 40, area.right - 4, area.bottom}, LargeLabel, label);
        return;
    }
    const int top = (area.top + area.bottom - SmallPicture) / 2;
    const int left = onBar ? (area.left + area.right - SmallPicture) / 2 : area.left + 4;
    if (onBar && !SmallPictureOf(element))
    {
        // A button of the bar without a picture, such as the user's, shows its label's initial in a ring.
        const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
        const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Ellipse(dc, left - 1, top - 1, left + SmallPicture + 2, top + SmallPicture + 2);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        Write(dc, element.label.substr(0, 1), {left, top, left + SmallPicture + 1, top + SmallPicture + 1},
              DT_SINGLELINE | DT_CENTER | DT_VCENTER, label);
        return;
    }
    DrawPicture(dc, SmallPictureOf(element), left, top, SmallPicture, element.enabled);
    if (!onBar)
        Write(dc, element.label, {left + SmallPicture + 6, area.top, area.right, area.bottom},
              DT_SINGLELINE | DT_VCENTER, label);
}
} // namespace sandbox
