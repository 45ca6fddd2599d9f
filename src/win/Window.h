#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Takes the posts of that message that are still queued for the window, before it goes and the system drops them with
// what they carry. For the window's thread.
void TakeQueued(HWND window, UINT message, const std::function<void(const MSG&)>& take);

// A window as an object. It belongs to the thread that creates it, and its window ends with it at the latest.
class Window
{
public:
    struct Options
    {
        const wchar_t* className;
        std::wstring title{};
        DWORD style = 0;
        DWORD extendedStyle = 0;
        RECT bounds{};
        HWND parent = nullptr;
    };

    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    bool Create(const Options& options);
    void Destroy();

    // Null before Create, and once the window is destroyed, by whomever.
    HWND Handle() const { return m_hWnd; }

    // Offers a message, before it is dispatched, to this module's windows from its target up to the top-level window.
    // True when one of them handled it.
    static bool PreTranslate(MSG& message);

protected:
    // An exception that leaves this is reported, and the message's result is 0.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    virtual bool PreTranslateMessage(MSG& message);

    // For a window that another procedure serves, such as a dialog's: binds it to this object, which its procedure
    // then finds through FromHandle, until Detach at its WM_NCDESTROY.
    bool Attach(HWND window);
    void Detach();
    static Window* FromHandle(HWND window);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    const wchar_t* m_className = nullptr; // a literal; set while this object may hold the class registered
};
