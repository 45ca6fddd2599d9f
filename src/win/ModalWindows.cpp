#include "win/ModalWindows.h"

#include "win/Guard.h"
#include "win/SpinLock.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
// The user-interface thread takes it too, and every step under it is short.
SpinLock g_lock;
std::vector<ModalWindows::Scope*> g_scopes; // guarded by g_lock
bool g_ending = false;                      // guarded by g_lock

// The scope of the calling thread that waits for its window to be made.
thread_local ModalWindows::Scope* t_capture = nullptr;

// As a click on the button: the window's own handling ends it and gives its loop back.
void End(HWND window, WORD command)
{
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
}
} // namespace

ModalWindows::Scope::Scope(WORD end) : m_end(end)
{
    {
        const std::scoped_lock lock(g_lock);
        g_scopes.push_back(this);
        m_ended = g_ending;
    }
    // The thread's own hook sees the window made, before anything of it can wait for an answer.
    m_outerCapture = std::exchange(t_capture, this);
    m_hook = SetWindowsHookExW(WH_CBT, OnCbt, nullptr, GetCurrentThreadId());
}

ModalWindows::Scope::~Scope()
{
    if (m_hook)
    {
        UnhookWindowsHookEx(m_hook);
        t_capture = m_outerCapture;
    }
    const std::scoped_lock lock(g_lock);
    std::erase(g_scopes, this);
}

bool ModalWindows::Scope::Ended() const
{
    const std::scoped_lock lock(g_lock);
    return m_ended;
}

LRESULT CALLBACK ModalWindows::Scope::OnCbt(int code, WPARAM wParam, LPARAM lParam)
{
    Guard("modal window hook", [&] {
        Scope* const scope = t_capture;
        if (code != HCBT_CREATEWND || !scope || scope->m_window)
            return;
        // The system's own windows of a thread, such as that of the input method, are made disabled.
        if ((reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs->style & (WS_CHILD | WS_DISABLED)) == 0)
            scope->Found(reinterpret_cast<HWND>(wParam));
    });
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ModalWindows::Scope::Found(HWND window)
{
    bool ended = false;
    {
        const std::scoped_lock lock(g_lock);
        m_window = window;
        ended = m_ended;
    }
    // Queued, so it is taken once the window's loop runs.
    if (ended)
        End(window, m_end);
}

void ModalWindows::Open()
{
    const std::scoped_lock lock(g_lock);
    g_ending = false;
}

void ModalWindows::EndAll(DWORD limitMs)
{
    std::vector<std::pair<HWND, WORD>> shown;
    {
        const std::scoped_lock lock(g_lock);
        g_ending = true;
        for (Scope* const scope : g_scopes)
        {
            scope->m_ended = true;
            if (scope->m_window)
                shown.emplace_back(scope->m_window, scope->m_end);
        }
    }
    for (const auto& [window, command] : shown)
        End(window, command);

    // A box of another thread may need this one, as its owner's thread, to let it go.
    const DWORD self = GetCurrentThreadId();
    const auto othersAreUp = [self] {
        const std::scoped_lock lock(g_lock);
        return std::ranges::any_of(g_scopes, [self](const Scope* scope) { return scope->m_thread != self; });
    };
    for (const ULONGLONG end = GetTickCount64() + limitMs; othersAreUp() && GetTickCount64() < end;)
    {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE);
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

WORD ModalWindows::EndCommandOf(UINT boxType)
{
    switch (boxType & MB_TYPEMASK)
    {
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        // A box with OK alone takes Escape's Cancel too.
        return IDCANCEL;
    }
}
