#include "sandbox/editor/MessageWindow.h"

#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/Editor.h"
#include "win/Screen.h"

#include <algorithm>

namespace sandbox
{
namespace
{
constexpr int Width = 460;
constexpr int Margin = 16;
constexpr int IconSize = 32;
constexpr SIZE ButtonSize{80, 26};
constexpr int IconId = 100;
constexpr int TextId = 101;
constexpr int CheckBoxId = 102;

RECT At(POINT place, SIZE size)
{
    return {place.x, place.y, place.x + size.cx, place.y + size.cy};
}

HICON IconOf(UINT type)
{
    switch (type & MB_ICONMASK)
    {
    case MB_ICONERROR:
        return LoadIconW(nullptr, IDI_ERROR);
    case MB_ICONQUESTION:
        return LoadIconW(nullptr, IDI_QUESTION);
    case MB_ICONINFORMATION:
        return LoadIconW(nullptr, IDI_INFORMATION);
    default:
        return nullptr;
    }
}

const char* NameOf(int answer)
{
    switch (answer)
    {
    case IDOK:
        return "OK";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    default:
        return "Cancel";
    }
}
} // namespace

int MessageWindow::Show(const MessageRequest& request)
{
    ++s_up;
    int answer = IDCANCEL;
    {
        MessageWindow box(request);
        box.Open();

        const bool disabledParent = request.parent && !EnableWindow(request.parent, FALSE);
        ShowWindow(box.Handle(), SW_SHOW);
        RunUntilAnswered(box.Handle(), box.m_answer);
        if (disabledParent)
            EnableWindow(request.parent, TRUE);

        if (request.checkBox)
            request.checkBox->ticked = IsDlgButtonChecked(box.Handle(), CheckBoxId) == BST_CHECKED;
        answer = box.m_answer.value_or(IDCANCEL);
    }
    --s_up;
    TheEditor().events.Emit(std::string("answered ") + NameOf(answer));
    return answer;
}

void MessageWindow::Open()
{
    const HICON icon = IconOf(m_request.type);
    const int textLeft = icon ? 2 * Margin + IconSize : Margin;
    const int textWidth = Width - Margin - textLeft;
    const RECT text = Write(GetScreenDC().Get(), m_request.text, {0, 0, textWidth, 0}, DT_CALCRECT | DT_WORDBREAK);
    const int buttonTop = 2 * Margin + std::max<int>(text.bottom, IconSize);

    constexpr DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    RECT bounds{0, 0, Width, buttonTop + ButtonSize.cy + Margin};
    AdjustWindowRectEx(&bounds, style, FALSE, WS_EX_DLGMODALFRAME);
    RECT behind;
    GetWindowRect(m_request.parent ? m_request.parent : GetDesktopWindow(), &behind);
    OffsetRect(&bounds, (behind.left + behind.right - Width) / 2, (behind.top + behind.bottom - bounds.bottom) / 2);
    Create({L"LumoraMessage", m_request.caption, style, WS_EX_DLGMODALFRAME, bounds, m_request.parent});

    if (icon)
    {
        AddControl(Handle(), L"Static", L"", SS_ICON, IconId, At({Margin, Margin}, {IconSize, IconSize}));
        SendDlgItemMessageW(Handle(), IconId, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    AddControl(Handle(), L"Static", m_request.text.c_str(), SS_NOPREFIX, TextId,
               At({textLeft, Margin}, {textWidth, text.bottom}));
    if (m_request.checkBox && m_request.checkBox->visible)
        AddControl(Handle(), L"Button", m_request.checkBox->label, BS_AUTOCHECKBOX | WS_TABSTOP, CheckBoxId,
                   At({Margin, buttonTop}, {Width / 2, ButtonSize.cy}));

    const POINT last{Width - Margin - ButtonSize.cx, buttonTop};
    if (IsQuestion())
    {
        AddControl(Handle(), L"Button", L"Yes", WS_TABSTOP, IDYES,
                   At({last.x - ButtonSize.cx - Margin / 2, last.y}, ButtonSize));
        AddControl(Handle(), L"Button", L"No", WS_TABSTOP, IDNO, At(last, ButtonSize));
    }
    else
    {
        AddControl(Handle(), L"Button", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, IDOK, At(last, ButtonSize));
    }
}

LRESULT MessageWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    const int button = message == WM_COMMAND ? LOWORD(wParam) : 0;
    if (message == WM_CLOSE || button == IDCANCEL)
    {
        if (!IsQuestion())
            m_answer = IDOK;
    }
    else if (button == IDOK || button == IDYES)
        m_answer = IsQuestion() ? IDYES : IDOK;
    else if (button == IDNO)
        m_answer = IDNO;
    else
        return Window::OnMessage(message, wParam, lParam);
    return 0;
}
} // namespace sandbox
