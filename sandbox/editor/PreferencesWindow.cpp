#include "sandbox/editor/PreferencesWindow.h"

#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/services/Services.h"

namespace sandbox
{
namespace
{
constexpr int Margin = 12;
constexpr int ListWidth = 140;
constexpr SIZE ButtonSize{80, 26};
constexpr int ListId = 100;
constexpr DWORD Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD ExtendedStyle = WS_EX_DLGMODALFRAME;

std::wstring AskTitle(const KR_PreferencePageCallbacksRec& record)
{
    const WideString title = Give<WideString>();
    record.getTitle(record.clientData, title);
    std::wstring text = ObjectOf(title);
    Release(title);
    return text;
}

SIZE SizeOf(HWND window)
{
    RECT bounds{};
    GetWindowRect(window, &bounds);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}
} // namespace

int PreferencesWindow::Show(HWND parent)
{
    if (!TheEditor().registered.preferencePage)
        Fault("no plug-in added a preference page");
    const KR_PreferencePageCallbacksRec record = *TheEditor().registered.preferencePage;

    PreferencesWindow window;
    window.Open(parent);
    const HWND page = TheEditor().preferencePageWindow.page;

    const bool disabledParent = parent && !EnableWindow(parent, FALSE);
    ShowWindow(window.Handle(), SW_SHOW);
    RunUntilAnswered(window.Handle(), window.m_answer);
    if (disabledParent)
        EnableWindow(parent, TRUE);

    const int answer = window.m_answer.value_or(IDCANCEL);
    if (answer == IDOK)
        record.apply(record.clientData);
    record.destroy(record.clientData);
    if (IsWindow(page))
        Fault("the plug-in left its preference page behind");
    TheEditor().preferencePageWindow = {};
    return answer;
}

void PreferencesWindow::Open(HWND parent)
{
    const KR_PreferencePageCallbacksRec& record = *TheEditor().registered.preferencePage;
    const std::wstring title = AskTitle(record);
    TheEditor().events.Emit("preferences " + WideToUtf8String(title));

    Create({L"LumoraPreferences", L"Preferences", Style, ExtendedStyle, {0, 0, 400, 300}, parent});
    TheEditor().preferencePageWindow = {};
    record.create(record.clientData, Handle());
    const PreferencePageWindow& handed = TheEditor().preferencePageWindow;
    if (handed.host != Handle())
        Fault("the plug-in did not hand over a window for its preference page");

    const SIZE page = SizeOf(handed.page);
    constexpr int pageLeft = 2 * Margin + ListWidth;
    SetWindowPos(handed.page, nullptr, pageLeft, Margin, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(handed.page, SW_SHOW);

    const int width = pageLeft + page.cx + Margin;
    const int buttonTop = 2 * Margin + page.cy;
    AddControl(Handle(), L"ListBox", L"", LBS_NOTIFY | WS_BORDER, ListId,
               {Margin, Margin, Margin + ListWidth, Margin + page.cy});
    SendDlgItemMessageW(Handle(), ListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(title.c_str()));
    SendDlgItemMessageW(Handle(), ListId, LB_SETCURSEL, 0, 0);
    const RECT cancel{width - Margin - ButtonSize.cx, buttonTop, width - Margin, buttonTop + ButtonSize.cy};
    RECT ok = cancel;
    OffsetRect(&ok, -(ButtonSize.cx + Margin / 2), 0);
    AddControl(Handle(), L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, IDOK, ok);
    AddControl(Handle(), L"Button", L"Cancel", WS_TABSTOP, IDCANCEL, cancel);

    RECT bounds{0, 0, width, buttonTop + ButtonSize.cy + Margin};
    AdjustWindowRectEx(&bounds, Style, FALSE, ExtendedStyle);
    RECT behind{};
    GetWindowRect(parent ? parent : GetDesktopWindow(), &behind);
    const SIZE outer{bounds.right - bounds.left, bounds.bottom - bounds.top};
    SetWindowPos(Handle(), nullptr, (behind.left + behind.right - outer.cx) / 2,
                 (behind.top + behind.bottom - outer.cy) / 2, outer.cx, outer.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT PreferencesWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int button = message == WM_COMMAND ? LOWORD(wParam) : 0;
    if (message == WM_CLOSE || button == IDCANCEL)
        m_answer = IDCANCEL;
    else if (button == IDOK)
        m_answer = IDOK;
    else
        return Window::OnMessage(message, wParam, lParam);
    return 0;
}
} // namespace sandbox
