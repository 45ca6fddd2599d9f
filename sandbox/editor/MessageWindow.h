#pragma once

#include "sdk/HostUi.h"
#include "win/Window.h"

#include <atomic>
#include <optional>
#include <string>

namespace sandbox
{
struct MessageRequest
{
    std::wstring text;
    UINT type;
    std::wstring caption;
    KR_CheckBoxRec* checkBox;
    HWND parent;
};

// The editor's message box, which unlike Windows' own can have a check box.
class MessageWindow : public Window
{
public:
    // Modal, on the calling thread. Gives the button that was pressed, and tells it as the event "answered BUTTON".
    // A question, which has no Cancel, takes neither Escape nor its caption's close, as Windows' own does not.
    static int Show(const MessageRequest& request);

    // How many are up, on any thread, counted from the call until the box is gone.
    static int UpCount() { return s_up; }

private:
    explicit MessageWindow(const MessageRequest& request) : m_request(request) {}

    void Open();
    bool IsQuestion() const { return (m_request.type & MB_TYPEMASK) == MB_YESNO; }
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    const MessageRequest& m_request;
    std::optional<int> m_answer;

    static inline std::atomic<int> s_up = 0;
};
} // namespace sandbox
