#include "sandbox/program/CommandSteps.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Editor.h"
#include "sandbox/program/ServiceStandIns.h"
#include "sandbox/web/WebServer.h"

#include <sstream>

namespace sandbox
{
namespace
{
struct ButtonSearch
{
    std::wstring caption;
    bool disabledToo = false;
    HWND found = nullptr;
};

// A window of the editor's process that is shown and takes input while its owner does not. A tip over a disabled
// frame is none. A plug-in's worker thread may show one too.
BOOL CALLBACK StopAtModalWindow(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        return TRUE;
    const HWND owner = GetWindow(window, GW_OWNER);
    if (!IsWindowVisible(window) || !IsWindowEnabled(window) || !owner || IsWindowEnabled(owner) ||
        (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The top-level windows come in their order on the screen, the frontmost first. Without a modal window, the ribbon's
// drop-down, else the frame with its bars.
HWND FrontmostWindow()
{
    HWND found = nullptr;
    EnumWindows(StopAtModalWindow, reinterpret_cast<LPARAM>(&found));
    if (!found)
        found = TheEditor().dropDown.Window();
    return found ? found : TheEditor().frame.Handle();
}

// A script line cannot end in a space, so neither does a caption that it names.
std::wstring AsNamed(std::wstring caption)
{
    std::erase(caption, L'&');
    caption.erase(caption.find_last_not_of(L' ') + 1);
    return caption;
}

BOOL CALLBACK StopAtButton(HWND window, LPARAM search)
{
    auto& [caption, disabledToo, found] = *reinterpret_cast<ButtonSearch*>(search);
    wchar_t className[16]{};
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    if (_wcsicmp(className, L"Button") != 0 || !IsWindowVisible(window) || (!disabledToo && !IsWindowEnabled(window)))
        return TRUE;
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    if (AsNamed(text) != caption)
        return TRUE;
    found = window;
    return FALSE;
}

// A shown window that the frame owns, such as a plug-in's modeless window, that has the button.
BOOL CALLBACK StopAtOwnedWindowWithButton(HWND window, LPARAM search)
{
    if (GetWindow(window, GW_OWNER) != TheEditor().frame.Handle() || !IsWindowVisible(window))
        return TRUE;
    EnumChildWindows(window, StopAtButton, search);
    return reinterpret_cast<ButtonSearch*>(search)->found ? FALSE : TRUE;
}

// Check boxes and radio buttons are buttons too. Only one that is shown counts, and for a click one that is enabled.
// Without a modal window or a drop-down, the frame's own buttons come first, then those of the windows that it owns.
HWND FindButton(const std::wstring& caption, bool disabledToo = false)
{
    ButtonSearch search{caption, disabledToo};
    const HWND frontmost = FrontmostWindow();
    EnumChildWindows(frontmost, StopAtButton, reinterpret_cast<LPARAM>(&search));
    if (!search.found && frontmost == TheEditor().frame.Handle())
        EnumWindows(StopAtOwnedWindowWithButton, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool ButtonIsThere(const CommandCall& call)
{
    return FindButton(call.argument) != nullptr;
}

bool ButtonIsShown(const CommandCall& call)
{
    return FindButton(call.argument, true) != nullptr;
}

// "button CAPTION": "button CAPTION: checked" or "clear", with ", disabled" when it takes no clicks.
void TellButtonState(const CommandCall& call)
{
    const HWND button = FindButton(call.argument, true);
    std::string state = SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked" : "clear";
    if (!IsWindowEnabled(button))
        state += ", disabled";
    TheEditor().events.Emit("button " + WideToUtf8String(call.argument) + ": " + state);
}

// It may stay in the modal window that the button opens.
void Press(const CommandCall& call)
{
    const HWND button = FindButton(call.argument);
    if (GetWindowThreadProcessId(button, nullptr) == GetCurrentThreadId())
    {
        SendMessageW(button, BM_CLICK, 0, 0);
        return;
    }
    // A click needs the mouse capture of the button's own thread; another thread's window is told of it instead.
    PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
}

PageView& FrontmostPage()
{
    PageView* const page = TheServiceStandIns().browser.Frontmost();
    if (!page)
        Fault("there is no page");
    return *page;
}

// The frontmost page, once it has loaded.
bool PageIsThere(const CommandCall&)
{
    const PageView* const page = TheServiceStandIns().browser.Frontmost();
    return page && page->Loaded();
}

// "page CATEGORY COMMAND [ARGUMENT]"
void CallPlugin(const CommandCall& call)
{
    std::wistringstream words(call.argument);
    std::wstring category, command, argument;
    if (!(words >> category >> command))
        Fault("page takes a category and a command");
    std::getline(words >> std::ws, argument);
    FrontmostPage().CallInCategory(category.c_str(), command.c_str(), argument);
}

// "query": an event "query KEY=VALUE" for each parameter that the service reads from the frontmost page's address, in
// their order.
void TellQuery(const CommandCall&)
{
    for (const auto& [key, value] : ReadQuery(FrontmostPage().Url()))
        TheEditor().events.Emit("query " + WideToUtf8String(key) + "=" + WideToUtf8String(value));
}

void FollowLink(const CommandCall& call)
{
    FrontmostPage().FollowLink(call.argument);
}

constexpr std::pair<std::wstring_view, WPARAM> Keys[] = {{L"escape", VK_ESCAPE}, {L"enter", VK_RETURN}};

// "key escape|enter": the user presses the key in the window that has the focus, else in the frontmost one.
void PressKey(const CommandCall& call)
{
    for (const auto& [name, key] : Keys)
    {
        if (name != call.argument)
            continue;
        const HWND focus = GetFocus();
        const HWND target = focus ? focus : FrontmostWindow();
        // A repeat count of one; the key's release matters to no window here.
        PostMessageW(target, WM_KEYDOWN, key, 1);
        return;
    }
    Fault("key takes escape or enter");
}

constexpr Command Commands[] = {
    {"press", ButtonIsThere, Press},   {"key", nullptr, PressKey},        {"button", ButtonIsShown, TellButtonState},
    {"page", PageIsThere, CallPlugin}, {"link", PageIsThere, FollowLink}, {"query", PageIsThere, TellQuery},
};
} // namespace

std::span<const Command> PageCommands()
{
    return Commands;
}
} // namespace sandbox
