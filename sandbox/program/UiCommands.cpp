#include "sandbox/program/CommandSteps.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/editor/Ribbon.h"
#include "sandbox/editor/services/Services.h"

#include <sstream>

namespace sandbox
{
namespace
{
RibbonElement ElementNamed(const CommandCall& call)
{
    return FindRibbonElement(MainRibbon(), WideToUtf8String(call.argument));
}

// The element exists and its state procedure says that it is enabled.
bool CanBeClicked(const CommandCall& call)
{
    const RibbonElement element = ElementNamed(call);
    if (!element)
        return false;
    AskRibbonStates(MainRibbon());
    return TheEditor().handles[element].enabled;
}

void Click(const CommandCall& call)
{
    ClickRibbonElement(ElementNamed(call));
}

// "ribbon-tab TITLE": the user picks the ribbon's tab of that title, once there is one.
bool RibbonTabIsThere(const CommandCall& call)
{
    return TheEditor().frame.Ribbon().HasTab(call.argument);
}

void ChooseRibbonTab(const CommandCall& call)
{
    TheEditor().frame.Ribbon().ChooseTab(call.argument);
}

// "frame LEFT TOP WIDTH HEIGHT": moves and sizes the editor's frame, as the user does.
void PlaceFrame(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    int left = 0, top = 0, width = 0, height = 0;
    if (!(words >> left >> top >> width >> height) || width <= 0 || height <= 0)
        Fault("frame takes a left, a top, a width and a height");
    MoveWindow(TheEditor().frame.Handle(), left, top, width, height, TRUE);
}

// "frame-open" and "frame-close": a second frame of the editor's opens, or the last one that opened closes.
void OpenFrame(const CommandCall&)
{
    TheEditor().OpenFrame();
}

void CloseFrame(const CommandCall&)
{
    TheEditor().CloseFrame();
}

PageTab* TabTitled(const CommandCall& call)
{
    for (const auto& page : TheEditor().pages)
    {
        if (page->Title() == call.argument)
            return page.get();
    }
    return nullptr;
}

bool TabIsThere(const CommandCall& call)
{
    return TabTitled(call) != nullptr;
}

// "close-tab TITLE": as the user closes it.
void CloseTab(const CommandCall& call)
{
    TabTitled(call)->CloseAsUser();
}

// "command-value NAME [VALUE]": the editor holds the value for the plug-in and tells it so.
void HoldCommandValue(const CommandCall& call)
{
    const size_t space = call.argument.find(L' ');
    const std::wstring name = call.argument.substr(0, space);
    if (name.empty())
        Fault("command-value takes a name");
    TheEditor().HoldCommandValue(WideToUtf8String(name),
                                 space == std::wstring::npos ? L"" : call.argument.substr(space + 1));
}

// "show-url URL [TITLE]": a part of the editor asks the plug-in to show a web page, through its service callbacks.
void ShowUrl(const CommandCall& call)
{
    const KR_ServiceCallbacksRec* const record = TheEditor().registered.serviceCallbacks;
    if (!record || !record->openServiceUrl)
        Fault("the plug-in shows no web pages for the editor");
    const size_t space = call.argument.find(L' ');
    const std::wstring title = space == std::wstring::npos ? L"" : call.argument.substr(space + 1);
    Handles& handles = TheEditor().handles;
    const auto url = handles.Lend<ByteString>(WideToUtf8String(call.argument.substr(0, space)));
    const auto shownTitle = handles.Lend<ByteString>(WideToUtf8String(title));
    record->openServiceUrl(record->clientData, url, shownTitle);
    handles.Release(url);
    handles.Release(shownTitle);
}

// "clipboard": "clipboard TEXT", the clipboard's Unicode text, or "clipboard" alone when it holds none.
void TellClipboard(const CommandCall&)
{
    std::wstring text;
    if (OpenClipboard(nullptr))
    {
        if (const HANDLE data = GetClipboardData(CF_UNICODETEXT))
        {
            if (const auto* const locked = static_cast<const wchar_t*>(GlobalLock(data)))
            {
                text = locked;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    TheEditor().events.Emit(text.empty() ? "clipboard" : "clipboard " + WideToUtf8String(text));
}

// The first of the plug-ins' items in the frame's status bar that takes room.
HWND ShownStatusItem()
{
    for (const HWND window : TheEditor().frame.Status().ItemWindows())
    {
        if (IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

bool StatusItemIsShown(const CommandCall&)
{
    return ShownStatusItem() != nullptr;
}

// "click-status-item": the user clicks the middle of the item.
void ClickStatusItem(const CommandCall&)
{
    const HWND item = ShownStatusItem();
    RECT client{};
    GetClientRect(item, &client);
    const LPARAM middle = MAKELPARAM(client.right / 2, client.bottom / 2);
    SendMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageW(item, WM_LBUTTONUP, 0, middle);
}

constexpr Command Commands[] = {
    {"clipboard", nullptr, TellClipboard},
    {"click", CanBeClicked, Click},
    {"frame", nullptr, PlaceFrame},
    {"ribbon-tab", RibbonTabIsThere, ChooseRibbonTab},
    {"frame-open", nullptr, OpenFrame},
    {"frame-close", nullptr, CloseFrame},
    {"show-url", nullptr, ShowUrl},
    {"close-tab", TabIsThere, CloseTab},
    {"command-value", nullptr, HoldCommandValue},
    {"click-status-item", StatusItemIsShown, ClickStatusItem},
};
} // namespace

std::span<const Command> UiCommands()
{
    return Commands;
}
} // namespace sandbox
