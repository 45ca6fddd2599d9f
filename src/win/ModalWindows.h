// The modal windows of ours that are up, on any thread: a message box that the host shows for us, or one of our
// dialogs. Work waits under each until somebody answers it, so the unload ends them all, as their Cancel or No would,
// before it waits for that work. What such a window gives then is nobody's answer.
#pragma once

#include <windows.h>

class ModalWindows
{
public:
    // While it lives, the calling thread runs one modal window, which the unload ends with the command `end`, the
    // box's or dialog's Cancel or No. The window is the first enabled top-level one that the thread makes from now on,
    // by our code or by the host's, as its message box.
    class [[nodiscard]] Scope
    {
    public:
        explicit Scope(WORD end);
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope();

        // The unload ended the window, or had begun before it came up: its answer is nobody's.
        bool Ended() const;

    private:
        friend class ModalWindows;

        static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam);
        void Found(HWND window);

        const DWORD m_thread = GetCurrentThreadId();
        const WORD m_end;
        HWND m_window = nullptr; // guarded by the list's lock
        bool m_ended = false;    // guarded by the list's lock
        HHOOK m_hook = nullptr;
        Scope* m_outerCapture = nullptr;
    };

    // The load: the windows that come up are the user's to answer again.
    static void Open();

    // The unload: ends every one that is up, and each that comes up from now on. Then waits, at most that long and
    // taking the messages that their threads send to this one, until those of other threads are gone. One of the
    // calling thread's own ends when the unload has returned to its loop.
    static void EndAll(DWORD limitMs);

    // A box's Cancel, or its No where it has no Cancel.
    static WORD EndCommandOf(UINT boxType);
};
