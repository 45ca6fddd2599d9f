#include "win/Window.h"

#include "win/Guard.h"
#include "win/Module.h"

#include <utility>

namespace
{
// The window property that points to the object. Other modules may link this class too, so the name holds ours.
const wchar_t* ObjectProperty()
{
    static const std::wstring name = L"Veltra.Window." + std::to_wstring(reinterpret_cast<UINT_PTR>(ThisModule()));
    return name.c_str();
}
} // namespace

Window::~Window()
{
    Destroy();
}

bool Window::Create(const Options& options)
{
    if (m_hWnd)
        return false;

    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = ThisModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = m_className = options.className;
    RegisterClassW(&windowClass); // fails, harmlessly, for every window but the first

    const RECT& bounds = options.bounds;
    return CreateWindowExW(options.extendedStyle, options.className, options.title.c_str(), options.style, bounds.left,
                           bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, options.parent, nullptr,
                           ThisModule(), this) != nullptr;
}

void Window::Destroy()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);

    // Windows keeps the classes of an unloaded DLL, procedure and all. This succeeds for the last window of the class.
    if (const wchar_t* className = std::exchange(m_className, nullptr))
        UnregisterClassW(className, ThisModule());
}

bool Window::PreTranslate(MSG& message)
{
    for (HWND window = message.hwnd; window; window = GetParent(window))
    {
        if (Window* const object = FromHandle(window); object && object->PreTranslateMessage(message))
            return true;
        if (!(GetWindowLongW(window, GWL_STYLE) & WS_CHILD))
            break;
    }
    return false;
}

LRESULT Window::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

bool Window::PreTranslateMessage(MSG&)
{
    return false;
}

LRESULT CALLBACK Window::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Guard("window procedure", [&]() -> LRESULT {
        if (message == WM_NCCREATE)
        {
            auto* const created = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            if (!created->Attach(window))
                return FALSE;
        }

        Window* const object = FromHandle(window);
        if (object && message != WM_NCDESTROY)
            return object->OnMessage(message, wParam, lParam);

        if (object)
            object->Detach();
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

bool Window::Attach(HWND window)
{
    if (!SetPropW(window, ObjectProperty(), this))
        return false;
    m_hWnd = window;
    return true;
}

void Window::Detach()
{
    if (m_hWnd)
        RemovePropW(m_hWnd, ObjectProperty());
    m_hWnd = nullptr;
}

Window* Window::FromHandle(HWND window)
{
    // A parent may belong to another process, where the property points into other memory.
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    return static_cast<Window*>(GetPropW(window, ObjectProperty()));
}

void TakeQueued(HWND window, UINT message, const std::function<void(const MSG&)>& take)
{
    for (MSG queued; PeekMessageW(&queued, window, message, message, PM_REMOVE | PM_NOYIELD);)
        take(queued);
}
