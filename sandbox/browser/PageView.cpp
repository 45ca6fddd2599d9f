/*
 * Imitates a web page inside a dialog or tab with plain Win32 controls, filled from the page that
 * FindPage returns for an address. Loading a page and whatever else is posted run as queued steps,
 * one per timer tick, while a button's press runs directly. What the page asks of the view's owner
 * goes through the callbacks in the record given to Create, and page changes, replies and states
 * are also emitted as editor events. A step or press can end the view, so both hold a shared
 * pointer to it while they run.
 */
#include "sandbox/browser/PageView.h"

#include "base/HostStrings.h"
#include "base/Text.h"
#include "sandbox/common/Fault.h"
#include "sandbox/editor/Drawing.h"
#include "sandbox/editor/Editor.h"

#include <commctrl.h>

namespace sandbox
{
namespace
{
constexpr int Margin = 12;
constexpr int LineHeight = 22;
constexpr SIZE ButtonSize{96, 26};
// An id carries the position in the page's list, counted from 0: choice 2 is 102, button 2 is 202.
// Ids from 200 up are taken for buttons, so a page can have at most 100 choices.
constexpr int FirstChoiceId = 100;
constexpr int FirstButtonId = 200;
constexpr UINT_PTR SubclassId = 1;
// The page's script takes its next step when the thread has nothing else to do, as a browser's does. A posted message
// would come before the script player's timer, and so before anything that the user does meanwhile.
constexpr UINT_PTR StepTimerId = 1;

// A text that no owner of a view writes, so that a reply that it left alone is told from an empty one.
constexpr wchar_t LeftAlone[] = L"\uFFFF(left alone)";

// The extra character is room for the null that GetWindowTextW writes. Its return value leaves the
// null out, so the second resize trims it, along with any length that was announced but not
// filled.
std::wstring WindowText(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

// The JSON that the owner wrote ends with a line break.
std::string ReplyEvent(const wchar_t* command, const std::optional<std::wstring>& reply)
{
    // A missing reply reads "(none)", while an empty one leaves nothing after the command's space.
    std::wstring text = reply.value_or(L"(none)");
    if (text.ends_with(L'\n'))
        text.pop_back();
    return "reply " + WideToUtf8String(command) + " " + WideToUtf8String(text);
}
} // namespace

std::shared_ptr<PageView> PageView::Create(const std::wstring& url, HWND dialog, const BrowserViewCallbacksRec& record)
{
    // Owned by a shared pointer from the start, because RunStep and Press call shared_from_this,
    // which throws without one.
    std::shared_ptr<PageView> view(new PageView(dialog, record));
    RECT client{};
    GetClientRect(dialog, &client);
    if (!view->Window::Create({.className = L"LumoraPageView",
                               .style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                               .extendedStyle = WS_EX_CONTROLPARENT,
                               .bounds = client,
                               .parent = dialog}))
        return nullptr;
    SetWindowSubclass(dialog, FollowDialog, SubclassId, reinterpret_cast<DWORD_PTR>(view.get()));
    // Comes before Show, so that the owner knows the window before any step of the page can call
    // it.
    if (record.created)
        record.created(record.clientData, view->Handle());
    view->Show(url);
    return view;
}

PageView::~PageView()
{
    // Done here and not left to the base class, whose destructor runs when OnMessage of this class
    // can no longer be reached. No owner is left by now, so the WM_DESTROY branch must not use
    // shared_from_this.
    Destroy();
}

std::wstring PageView::State() const
{
    return WindowText(m_state);
}

void PageView::Show(const std::wstring& url)
{
    // The script of the page that is left ends with it.
    Abandon();
    // The address is captured by value, since the caller's string may be gone when the step runs.
    // Inside it, the controls must exist before load, which may set the state line, and the page
    // event precedes whatever load emits.
    Post([url](PageView& view) {
        view.m_url = url;
        view.m_page = FindPage(url);
        view.m_loaded = true;
        view.m_loading = false;
        view.Build();
        TheEditor().events.Emit("page " + WideToUtf8String(url));
        if (view.m_page && view.m_page->load)
            view.m_page->load(view);
    });
    // Asked after Post, which queues nothing once the window is gone.
    m_loading = HasStepsToTake();
}

void PageView::Post(Step step)
{
    // A page whose view is gone has stopped.
    if (!Handle())
        return;
    m_steps.push_back(std::move(step));
    // Only the first step in an empty queue starts the timer; for later ones it is already
    // running. With three steps posted, the first starts it and RunStep starts it again for the
    // second and third.
    if (m_steps.size() == 1)
        SetTimer(Handle(), StepTimerId, USER_TIMER_MINIMUM, nullptr);
}

// The step may end the dialog, and this view with it, before it returns.
void PageView::RunStep()
{
    // A Win32 timer repeats until it is killed.
    KillTimer(Handle(), StepTimerId);
    if (m_steps.empty())
        return;
    // Taken out of the queue before it runs, because the step may itself post steps or call Show,
    // which changes the queue.
    const Step step = std::move(m_steps.front());
    m_steps.pop_front();
    // Started before the step runs: a step that opens a modal window returns only after that
    // closes, and meanwhile the remaining steps go on from the window's message loop.
    if (!m_steps.empty())
        SetTimer(Handle(), StepTimerId, USER_TIMER_MINIMUM, nullptr);
    const std::shared_ptr<PageView> alive = shared_from_this();
    step(*this);
}

void PageView::Navigate2(const wchar_t* url, DWORD, const wchar_t*, const wchar_t*, const void*, DWORD)
{
    if (!url)
        Fault("a view was asked to show no address");
    Show(url);
}

void PageView::FollowLink(const std::wstring& url)
{
    // The owner keeps the link only by both returning nonzero and setting this to exactly 1; in
    // all other cases the view shows the address itself.
    int handled = 0;
    if (m_record.link && m_record.link(m_record.clientData, 0, url.c_str(), &handled) && handled == 1)
        return;
    Show(url);
}

std::optional<std::wstring> PageView::CallInCategory(const wchar_t* category, const wchar_t* command,
                                                     const std::wstring& argument)
{
    // Stays empty if there is no callback or the owner left the prefilled mark alone; an empty
    // string means that the owner did write an empty answer.
    std::optional<std::wstring> reply;
    if (m_record.scriptCommand)
    {
        const CHostWideString answer(LeftAlone);
        m_record.scriptCommand(m_record.clientData, category, command, argument.c_str(), answer.Get());
        if (const std::wstring text = answer.Text(); text != LeftAlone)
            reply = text;
    }
    TheEditor().events.Emit(ReplyEvent(command, reply));
    return reply;
}

void PageView::SetState(const std::wstring& text) const
{
    if (m_state)
        SetWindowTextW(m_state, text.c_str());
    TheEditor().events.Emit("page-state " + WideToUtf8String(text));
}

// An unknown member, or a view without a page, counts as "off".
const char* PageView::Choice(const char* member) const
{
    for (size_t index = 0; m_page && index < m_page->choices.size(); ++index)
    {
        if (std::string_view(m_page->choices[index].member) == member)
            return IsDlgButtonChecked(Handle(), FirstChoiceId + static_cast<int>(index)) == BST_CHECKED ? "on" : "off";
    }
    return "off";
}

bool PageView::TakeKey(MSG& message) const
{
    // A page has nothing to cancel, so Escape goes on to the window that holds it.
    const bool isEscape = (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) ||
                          (message.message == WM_CHAR && message.wParam == VK_ESCAPE);
    const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && !isEscape;
    const bool isOurs = Handle() && (message.hwnd == Handle() || IsChild(Handle(), message.hwnd));
    // True means that the key has been used up here, as with Tab or Enter, and must not be
    // dispatched again.
    return isKey && isOurs && IsDialogMessageW(Handle(), &message);
}

LRESULT PageView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_TIMER:
        if (wParam == StepTimerId)
            RunStep();
        return 0;
    case WM_COMMAND:
        // Check boxes send BN_CLICKED as well, but Press ignores their ids, which lie below 200.
        if (HIWORD(wParam) == BN_CLICKED)
            Press(LOWORD(wParam));
        return 0;
    // Enter presses the button that has the focus.
    case DM_GETDEFID:
        // A focused check box is not offered as the default button, since its id is below
        // FirstButtonId.
        if (const HWND focus = GetFocus(); focus && IsChild(Handle(), focus) && GetDlgCtrlID(focus) >= FirstButtonId)
            return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
        return 0;
    case WM_DESTROY:
        Abandon();
        // The subclass holds a bare pointer to this view; left in place, the dialog's next WM_SIZE
        // would use it after the view is gone.
        RemoveWindowSubclass(m_dialog, FollowDialog, SubclassId);
        if (m_record.closed)
            m_record.closed(m_record.clientData, Handle());
        break;
    default:
        break;
    }
    return Window::OnMessage(message, wParam, lParam);
}

LRESULT CALLBACK PageView::FollowDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR view)
{
    // The parameter packs the new client width and height, so the view keeps filling the dialog.
    // The message is then passed on, as the dialog needs it too.
    if (message == WM_SIZE)
        MoveWindow(reinterpret_cast<PageView*>(view)->Handle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    return DefSubclassProc(dialog, message, wParam, lParam);
}

void PageView::Build()
{
    // Takes the first child anew each time, because a destroyed window cannot lead to its next
    // sibling.
    for (HWND child = GetWindow(Handle(), GW_CHILD); child; child = GetWindow(Handle(), GW_CHILD))
        DestroyWindow(child);
    m_choices.clear();
    m_buttons.clear();

    m_heading =
        AddControl(L"Static", m_page ? m_page->heading : L"There is no such page in the sandbox.", SS_NOPREFIX, 0);
    m_address = AddControl(L"Edit", m_url.c_str(), ES_READONLY | ES_AUTOHSCROLL | WS_BORDER, 0);
    m_state = AddControl(L"Static", L"", SS_NOPREFIX | SS_ENDELLIPSIS, 0);
    if (m_page)
    {
        // The ids index into the lists of m_page, so the controls must be rebuilt whenever m_page
        // changes.
        for (size_t index = 0; index < m_page->choices.size(); ++index)
        {
            const PageChoice& choice = m_page->choices[index];
            const HWND box = AddControl(L"Button", choice.caption, BS_AUTOCHECKBOX | WS_TABSTOP,
                                        FirstChoiceId + static_cast<int>(index));
            CheckDlgButton(Handle(), GetDlgCtrlID(box), choice.ticked ? BST_CHECKED : BST_UNCHECKED);
            m_choices.push_back(box);
        }
        for (size_t index = 0; index < m_page->buttons.size(); ++index)
            m_buttons.push_back(AddControl(L"Button", m_page->buttons[index].caption, BS_PUSHBUTTON | WS_TABSTOP,
                                           FirstButtonId + static_cast<int>(index)));
    }
    Layout();
}

void PageView::Layout() const
{
    RECT client{};
    GetClientRect(Handle(), &client);
    // Kept from going negative when the dialog is narrower than its margins.
    const int width = std::max<int>(client.right - 2 * Margin, 0);
    int top = Margin;
    // The three lines start at 12, 40 and 68, each 22 high with a gap of 6, and the check boxes
    // follow from 96 in steps of 22.
    for (const HWND line : {m_heading, m_address, m_state})
    {
        MoveWindow(line, Margin, top, width, LineHeight, TRUE);
        top += LineHeight + Margin / 2;
    }
    for (const HWND box : m_choices)
    {
        MoveWindow(box, Margin, top, width, LineHeight, TRUE);
        top += LineHeight;
    }
    // Buttons are placed from the right edge, last one first, so that they read in the page's
    // order. In a client area 400 wide, the last starts at 292 and the one before it at 190.
    int left = client.right - Margin;
    for (auto button = m_buttons.rbegin(); button != m_buttons.rend(); ++button)
    {
        left -= ButtonSize.cx;
        MoveWindow(*button, left, client.bottom - Margin - ButtonSize.cy, ButtonSize.cx, ButtonSize.cy, TRUE);
        left -= Margin / 2;
    }
}

HWND PageView::AddControl(const wchar_t* kind, const wchar_t* text, DWORD style, int id)
{
    // Placed by the layout.
    return sandbox::AddControl(Handle(), kind, text, style, id, {});
}

// The press may end the dialog, and this view with it, before it returns.
void PageView::Press(int id)
{
    // An id below 200 wraps to a huge index here, but the check below turns it away before the
    // index is used.
    const size_t index = static_cast<size_t>(id - FirstButtonId);
    if (!m_page || id < FirstButtonId || index >= m_page->buttons.size())
        return;
    const std::shared_ptr<PageView> alive = shared_from_this();
    m_page->buttons[index].press(*this);
}
} // namespace sandbox
